/*
 * Lays the bars out in whole pixels and draws them through an abstract canvas, so that the SVG and
 * the PNG share one layout. The rows are first split into panels by model; draw_chart puts the
 * legend on top and stacks the panels under it, each with a time axis scaled to its own longest
 * bar. Both outputs need their height before the first shape, so chart_height adds up the same
 * panel heights that draw_chart later steps through. Shapes are drawn back to front: the grid,
 * then the bars, then the peer's mark.
 */
#include "app/bench/bench_chart.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/bench/bench_columns.h"
#include "platform/image_text.h"
#include "platform/png_writer.h"

namespace {

// Every text is one line of the 8 x 16 font: the PNG draws it so, the SVG asks for a monospace
// face of about that size.
constexpr int char_width = 8;
constexpr int text_height = 16;
constexpr int margin = 10;
constexpr int label_width = 40 * char_width;  // "13 Simple line without z coord. interp."
constexpr int plot_width = 480;
constexpr int plot_left = margin + label_width + margin;
constexpr int row_height = 20;
constexpr int bar_height = 14;
constexpr int title_height = 28;
constexpr int axis_height = 40;  // the tick labels and "ms per frame"
constexpr int legend_height = 32;
// 340 + 480 + 48 + 10 = 878 pixels. The six spare characters leave room for the right half of the
// last tick label, which is centred on the end of the axis.
constexpr int chart_width = plot_left + plot_width + 6 * char_width + margin;
constexpr int most_ticks = 6;

constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t ink = 0x000000;
constexpr std::uint32_t grey_ink = 0x666666;
constexpr std::uint32_t grid = 0xCCCCCC;
constexpr std::uint32_t peer_colour = 0x222222;

struct StageStyle {
    // A pointer to member, so that measuring the longest bar and drawing the bars loop over the
    // same stages table.
    StageFigures FrameFigures::*figures;
    const char* label;
    std::uint32_t colour;
};

// Stacked from the left in the order a frame runs them.
constexpr StageStyle stages[] = {
    {&FrameFigures::clear, "clear", 0x8DA0CB},
    {&FrameFigures::vertex, "vertex work", 0x66C2A5},
    {&FrameFigures::faces, "faces", 0xFC8D62},
    {&FrameFigures::present, "presentation", 0xE78AC3},
};

// SvgCanvas::text indexes its table of names by these values, so the order of the two must match.
enum class Anchor { start, middle, end };

// What both outputs draw: filled rectangles and one-line texts whose top is at y.
class ChartCanvas {
public:
    virtual ~ChartCanvas() = default;
    // The SVG shows a non-empty title as a tooltip; the PNG has no place for it and drops it.
    virtual void rect(int x, int y, int width, int height, std::uint32_t colour, const std::string& title) = 0;
    virtual void text(int x, int y, const std::string& text, Anchor anchor, std::uint32_t colour) = 0;
};

// Six significant digits without trailing zeros hide the rounding error of a multiplied step: 3 *
// 0.1 prints as 0.3.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Three significant digits for the tooltips: 12.345 gives 12.3.
std::string figure(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value);
    return text;
}

// The rows of one model, in the order they were timed.
std::vector<std::vector<const BenchRow*>> panels_of(const std::vector<BenchRow>& rows) {
    // The pointers refer into rows, which must outlive the panels.
    std::vector<std::vector<const BenchRow*>> panels;
    for (const BenchRow& row : rows) {
        // Only neighbouring rows are compared, so a model that comes back after another one gets a
        // second panel. A new panel receives its first row at once, which is why front() is safe
        // to call on it here and in draw_panel.
        if (panels.empty() || panels.back().front()->model != row.model) panels.emplace_back();
        panels.back().push_back(&row);
    }
    return panels;
}

// The axis must hold both the stacked bar and the peer's mark: stages of 1, 2, 4 and 1 ms beside a
// peer of 9 ms give 9.
double panel_highest_ms(const std::vector<const BenchRow*>& panel) {
    double highest = 0;
    for (const BenchRow* row : panel) {
        double stacked = 0;
        for (const StageStyle& stage : stages) stacked += (row->ours.*stage.figures).median_ms;
        highest = std::max(highest, stacked);
        if (row->peer) highest = std::max(highest, row->peer->one_thread.median_ms);
    }
    return highest;
}

int panel_height(const std::vector<const BenchRow*>& panel) {
    return title_height + static_cast<int>(panel.size()) * row_height + axis_height;
}

void draw_panel(ChartCanvas& canvas, const std::vector<const BenchRow*>& panel, int top) {
    const BenchRow& first = *panel.front();
    canvas.text(margin, top + 6, model_label(first.model) + ", " + std::to_string(first.triangles) + " triangles",
                Anchor::start, ink);
    const double highest = panel_highest_ms(panel);
    // tick_step takes a logarithm, so a panel whose figures are all zero gets a fixed step
    // instead.
    const double step = highest > 0 ? tick_step(highest, most_ticks) : 1.0;
    // Rounds the axis up to a whole number of steps: for 7.3 ms the step is 2, so 4 steps make an
    // axis of 8 ms. The 1e-9 stops a quotient just above a whole number from adding an empty step,
    // and the minimum of 1 keeps axis_ms from being zero, by which x_of divides.
    const int steps = std::max(1, static_cast<int>(std::ceil(highest / step - 1e-9)));
    const double axis_ms = step * steps;
    const auto x_of = [&](double ms) { return plot_left + static_cast<int>(std::lround(plot_width * ms / axis_ms)); };
    const int rows_top = top + title_height;
    const int rows_bottom = rows_top + static_cast<int>(panel.size()) * row_height;

    for (int tick = 0; tick <= steps; ++tick) {
        const double ms = step * tick;
        canvas.rect(x_of(ms), rows_top, 1, rows_bottom - rows_top + 4, grid, "");
        canvas.text(x_of(ms), rows_bottom + 6, number(ms), Anchor::middle, ink);
    }
    // 6 + 16 + 2 + 16 pixels use up axis_height exactly; a taller text here needs a larger
    // axis_height.
    canvas.text(plot_left + plot_width / 2, rows_bottom + 6 + text_height + 2, "ms per frame (median)", Anchor::middle,
                grey_ink);
    for (std::size_t i = 0; i < panel.size(); ++i) {
        const BenchRow& row = *panel[i];
        const int y = rows_top + static_cast<int>(i) * row_height;
        const std::string name = trimmed_mode_name(row.mode);
        canvas.text(plot_left - margin, y + (row_height - text_height) / 2,
                    std::to_string(static_cast<int>(row.mode)) + " " + name, Anchor::end, ink);
        double stacked = 0;
        for (const StageStyle& stage : stages) {
            const double ms = (row.ours.*stage.figures).median_ms;
            // Both edges come from the running sum, so neighbouring segments meet without gap or
            // overlap. On an 8 ms axis two stages of 1.01 ms end at 61 and 121 pixels; widths
            // rounded one by one would end at 122.
            const int left = x_of(stacked);
            stacked += ms;
            canvas.rect(left, y + (row_height - bar_height) / 2, x_of(stacked) - left, bar_height, stage.colour,
                        name + ": " + stage.label + " " + figure(ms) + " ms");
        }
        if (row.peer) {
            const double peer_ms = row.peer->one_thread.median_ms;
            // Three pixels wide, centred on the peer's time, and taller than the bar so that it
            // stands out above and below it.
            canvas.rect(x_of(peer_ms) - 1, y + 1, 3, row_height - 2, peer_colour,
                        "peer, 1 thread: " + figure(peer_ms) + " ms");
        }
    }
}

void draw_chart(ChartCanvas& canvas, const BenchSummary& summary, const std::vector<BenchRow>& rows) {
    int x = margin;
    for (const StageStyle& stage : stages) {
        canvas.rect(x, 9, 14, 14, stage.colour, "");
        canvas.text(x + 20, 8, stage.label, Anchor::start, ink);
        // The swatch and its gap take 20 pixels, then come the label and three characters of
        // space: "clear" advances by 20 + 8 * 8 = 84.
        x += 20 + (static_cast<int>(std::string(stage.label).size()) + 3) * char_width;
    }
    if (summary.peer_note) {
        canvas.rect(x + 6, 8, 3, 16, peer_colour, "");
        canvas.text(x + 20, 8, "peer, 1 thread", Anchor::start, ink);
    }
    int top = legend_height;
    for (const auto& panel : panels_of(rows)) {
        draw_panel(canvas, panel, top);
        // Must advance by the same panel_height that chart_height sums, or the last panel would
        // run past the bottom of the image.
        top += panel_height(panel);
    }
}

int chart_height(const std::vector<BenchRow>& rows) {
    int height = legend_height;
    for (const auto& panel : panels_of(rows)) height += panel_height(panel);
    return height;
}

// Model names come from the command line; the few characters XML reserves are escaped.
std::string escaped(const std::string& text) {
    std::string out;
    // One pass over the input, so the ampersand of an entity just written is not escaped again:
    // "a<b" becomes "a&lt;b".
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string colour_text(std::uint32_t colour) {
    // Room for "#", six digits and the terminating zero; the mask below keeps the number to six
    // digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(colour & 0xFFFFFF));
    return text;
}

class SvgCanvas final : public ChartCanvas {
public:
    explicit SvgCanvas(std::ostream& out) : out_(out) {}
    void rect(int x, int y, int width, int height, std::uint32_t colour, const std::string& title) override {
        out_ << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << width << "\" height=\"" << height
             << "\" fill=\"" << colour_text(colour) << "\"";
        if (title.empty()) {
            out_ << "/>\n";
        } else {
            out_ << "><title>" << escaped(title) << "</title></rect>\n";
        }
    }
    void text(int x, int y, const std::string& text, Anchor anchor, std::uint32_t colour) override {
        static constexpr const char* anchors[] = {"start", "middle", "end"};
        // SVG places text by its baseline while callers give the top, hence the 12 pixels down.
        out_ << "<text x=\"" << x << "\" y=\"" << y + 12 << "\" text-anchor=\"" << anchors[static_cast<int>(anchor)]
             << "\" fill=\"" << colour_text(colour) << "\">" << escaped(text) << "</text>\n";
    }

private:
    // Not owned: the stream must outlive the canvas.
    std::ostream& out_;
};

class RasterCanvas final : public ChartCanvas {
public:
    RasterCanvas(int width, int height)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, white) {}
    void rect(int x, int y, int width, int height, std::uint32_t colour, const std::string& /*title*/) override {
        // Both loops are clipped to the image, so a rectangle partly or wholly outside it never
        // writes beyond pixels_.
        for (int py = std::max(0, y); py < std::min(height_, y + height); ++py) {
            for (int px = std::max(0, x); px < std::min(width_, x + width); ++px) {
                pixels_[static_cast<std::size_t>(py) * width_ + px] = colour;
            }
        }
    }
    void text(int x, int y, const std::string& text, Anchor anchor, std::uint32_t colour) override {
        // Counts one cell per byte of the text. A middle-anchored text of 5 characters at x = 340
        // is 40 pixels wide and starts at 320.
        const int width = static_cast<int>(text.size()) * char_width;
        const int left = anchor == Anchor::start ? x : anchor == Anchor::middle ? x - width / 2 : x - width;
        draw_text({pixels_.data(), width_, height_}, left, y, text, colour, white);
    }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }

private:
    int width_;
    int height_;
    // Row by row from the top, one 0xRRGGBB value per pixel, white until drawn on.
    std::vector<std::uint32_t> pixels_;
};

}  // namespace

double tick_step(double highest, int most_ticks) {
    // Starts at the power of ten at or below the ideal step highest / most_ticks. For 70 and 6
    // that is 10: 6 * 10 is too short, 6 * 20 reaches, so the step is 20.
    double power = std::pow(10.0, std::floor(std::log10(highest / most_ticks)));
    while (true) {
        for (const double factor : {1.0, 2.0, 5.0}) {
            if (highest <= factor * power * most_ticks * (1 + 1e-9)) return factor * power;
        }
        // Reached when the ideal step lies above 5 times the power: 50 over 6 ticks starts at 1,
        // where even 5 reaches only 30, and the next round returns 10.
        power *= 10;
    }
}

void write_bench_chart(std::ostream& out, const BenchSummary& summary, const std::vector<BenchRow>& rows) {
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << chart_width << "\" height=\"" << chart_height(rows)
        << "\" font-family=\"monospace\" font-size=\"13\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    // Shapes go straight to the stream in drawing order, between the opening and closing tags.
    // Stream errors are not reported here; the caller checks the stream.
    SvgCanvas canvas(out);
    draw_chart(canvas, summary, rows);
    out << "</svg>\n";
}

std::string write_bench_chart_png(const std::filesystem::path& path, const BenchSummary& summary,
                                  const std::vector<BenchRow>& rows) {
    // The canvas and write_png must be given the same size, since the pixels are handed over as a
    // bare pointer.
    RasterCanvas canvas(chart_width, chart_height(rows));
    draw_chart(canvas, summary, rows);
    const PngWriteResult result = write_png(path.string(), canvas.pixels().data(), chart_width, chart_height(rows));
    return result.written ? std::string() : result.error;
}

bool chart_wants_png(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char may hold.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".png";
}
