// The client area as an X shared-memory image of the window (MIT-SHM): the program draws into
// the segment, and showing it is one request, which the server carries out while the program
// goes on. The next change of the pixels first waits until the server has read them, so no
// picture is torn; that wait is usually over already, since the server says when it is done
// and the loop sleeps and draws the next frame in between.
//
//   if (auto image = X11SharedImage::open(display, window)) { draw into image->pixels(); image->put(); }
#pragma once

// Before Xlib, which defines Status as a macro.
#include "platform/platform.h"

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstdint>
#include <memory>

class X11SharedImage {
public:
    // Null where the server has no MIT-SHM or cannot reach the segment (another machine), or the
    // window's pixels are not 32-bit 0x00RRGGBB rows without gaps.
    static std::unique_ptr<X11SharedImage> open(Display* display, ::Window window);
    ~X11SharedImage();
    X11SharedImage(const X11SharedImage&) = delete;
    X11SharedImage& operator=(const X11SharedImage&) = delete;

    // 900 x 630 pixels, row by row from the top.
    std::uint32_t* pixels() const;
    // Sends the whole image to the window and returns without waiting for the server.
    void put();
    // Returns once the server has read the image of the last put (at once if it has already).
    void wait_until_read();

private:
    X11SharedImage(Display* display, ::Window window) : display_(display), window_(window) {}
    bool server_answered_put() const;

    Display* display_;
    ::Window window_;
    XShmSegmentInfo segment_{};
    XImage* image_ = nullptr;
    GC gc_ = nullptr;
    bool attached_ = false;
    int completion_type_ = 0;        // the event type of a finished put
    unsigned long put_request_ = 0;  // the sequence number of the last put
    bool put_unread_ = false;        // the server may still be reading the last put
};
