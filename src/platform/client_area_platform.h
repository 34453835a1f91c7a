// The drawing half of the platform, shared by every backend: all drawing goes into one
// persistent client image, which a backend shows (or keeps) on present().
#pragma once

#include "platform/client_image.h"
#include "platform/platform.h"

class ClientAreaPlatform : public Platform {
public:
    void stretch_image(const std::uint32_t* pixels, int image_width, int image_height,
                       Rect source, Rect destination) override {
        before_drawing();
        client_.stretch_image(pixels, image_width, image_height, source, destination);
    }
    void fill_rect(Rect area, std::uint32_t rgb) override {
        before_drawing();
        client_.fill_rect(area, rgb);
    }
    void text_out(int x, int y, std::string_view text) override {
        before_drawing();
        client_.text_out(x, y, text);
    }
    std::span<const std::uint32_t> client_pixels() const override { return client_.pixels(); }

    const ClientImage& client_image() const { return client_; }

protected:
    // Before every change of the image: for a backend whose window system may still be
    // reading the image that present() last handed over.
    virtual void before_drawing() {}
    // For a backend that keeps the image in memory of its own (ClientImage::move_to).
    ClientImage& backend_client_image() { return client_; }

private:
    ClientImage client_;
};
