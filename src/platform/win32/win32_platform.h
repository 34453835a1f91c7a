// The platform on a native Win32 window: class "plomex", titled "Quoravel SSE2", a fixed
// 900 x 630 client area at screen position (0, 0), and one device context kept for the window's
// life. Every copy, fill and text goes to the window at once through GDI (StretchDIBits,
// TextOutA) and into the client image as well, which F9 and the tests read back.
//
//   NativeWindowOpening opened = open_native_window();
//   if (!opened.platform) { report opened.error }
#pragma once

#include <windows.h>

#include <deque>

#include "platform/client_area_platform.h"
#include "platform/native_window.h"

class Win32Platform final : public ClientAreaPlatform {
public:
    ~Win32Platform() override;
    Win32Platform(const Win32Platform&) = delete;
    Win32Platform& operator=(const Win32Platform&) = delete;

    void stretch_image(const std::uint32_t* pixels, int image_width, int image_height, Rect source,
                       Rect destination) override;
    // One pixel of the colour stretched over the area, as the text strip is blackened.
    void fill_rect(Rect area, std::uint32_t rgb) override;
    // In the device context's own font, on its opaque background.
    void text_out(int x, int y, std::string_view text) override;
    // Everything is drawn already; this only hands GDI's batch to the window.
    void present() override;
    void sleep_ms(int milliseconds) override;

    // PeekMessageA without removing: true while any message of the thread is waiting.
    bool peek_message() override;
    // GetMessageA, then TranslateMessage and DispatchMessageA. A message the window procedure
    // does not hand on (a repaint, a character) comes back as MessageKind::other.
    Message get_message() override;
    // PostQuitMessage: the quit message comes once every message posted before it is taken.
    void post_quit_message(int exit_code) override;

    // Owned by the window, the system's default caption, an OK button, no icon; on standard
    // error as well when no box can be shown.
    void message_box(std::string_view text) override;
    DialogResult open_file_dialog() override;

    HWND window() const { return window_; }

private:
    friend NativeWindowOpening open_native_window();
    friend LRESULT CALLBACK platform_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    Win32Platform() = default;

    HWND window_ = nullptr;
    HDC dc_ = nullptr;
    // What the window procedure handed on during the last dispatch (or a message sent to the
    // window meanwhile), in order.
    std::deque<Message> received_;
};
