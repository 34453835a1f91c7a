// Speed of the presentation: the view copied into the client image in the normal layout and
// squeezed in the editor layout, by the row-wise path and by the per-pixel one it must equal,
// next to a plain copy of the same bytes as the floor.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/client_image.h"

namespace {

std::vector<std::uint32_t> random_view() {
    std::vector<std::uint32_t> view(900 * 600);
    std::mt19937 random(5);
    for (std::uint32_t& p : view) p = static_cast<std::uint32_t>(random());
    return view;
}

constexpr Rect view_source = {0, 0, 900, 600};
constexpr Rect normal_destination = {0, 30, 900, 630};
constexpr Rect editor_destination = {0, 30, 500, 630};

using StretchCall = void (ClientImage::*)(const std::uint32_t*, int, int, Rect, Rect);

void BM_PresentView(benchmark::State& state, StretchCall stretch, Rect destination) {
    const auto view = random_view();
    ClientImage image;
    for (auto _ : state) {
        (image.*stretch)(view.data(), 900, 600, view_source, destination);
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(BM_PresentView, normal_row_wise, &ClientImage::stretch_image,
                  normal_destination);
BENCHMARK_CAPTURE(BM_PresentView, normal_per_pixel, &ClientImage::stretch_image_per_pixel,
                  normal_destination);
BENCHMARK_CAPTURE(BM_PresentView, editor_row_wise, &ClientImage::stretch_image,
                  editor_destination);
BENCHMARK_CAPTURE(BM_PresentView, editor_per_pixel, &ClientImage::stretch_image_per_pixel,
                  editor_destination);

// The bytes the normal layout reads and writes, as one copy: 600 rows of 900 pixels.
void BM_PresentViewMemcpyFloor(benchmark::State& state) {
    const auto view = random_view();
    std::vector<std::uint32_t> client(900 * 630);
    for (auto _ : state) {
        std::memcpy(client.data() + 30 * 900, view.data(), view.size() * sizeof(view[0]));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PresentViewMemcpyFloor);

}  // namespace
