// The drawing half of the platform, shared by every backend: all drawing goes into one
// persistent client image, which a backend shows (or keeps) on present().
#pragma once

#include "platform/client_image.h"
#include "platform/platform.h"

class ClientAreaPlatform : public Platform {
public:
    void stretch_image(const std::uint32_t* pixels, int image_width, int image_height,
                       Rect source, Rect destination) override {
        client_.stretch_image(pixels, image_width, image_height, source, destination);
    }
    void fill_rect(Rect area, std::uint32_t rgb) override { client_.fill_rect(area, rgb); }
    void text_out(int x, int y, std::string_view text) override { client_.text_out(x, y, text); }
    std::span<const std::uint32_t> client_pixels() const override { return client_.pixels(); }

    const ClientImage& client_image() const { return client_; }

protected:
    // For a backend that keeps the image in memory of its own (ClientImage::move_to).
    ClientImage& backend_client_image() { return client_; }

private:
    ClientImage client_;
};
