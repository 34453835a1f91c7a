// The Win32 window, its drawing and its message loop.
#include "platform/win32/win32_platform.h"

#include <iostream>

#include "platform/win32/open_file_dialog.h"
#include "platform/win32/window_messages.h"

namespace {

constexpr const char* class_name = "plomex";
constexpr const char* window_title = "Quoravel SSE2";
// The outer size is computed for a popup with a caption and a system menu; the window itself
// also has a minimise box, which changes nothing of its frame.
constexpr DWORD sizing_style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD window_style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// The window procedure is a plain function; the one open platform is where it hands messages.
Win32Platform* open_platform = nullptr;

// A top-down (negative height) 32-bit image without a palette.
BITMAPINFO top_down_image(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

std::string last_error_text() {
    char text[256];
    const DWORD error = GetLastError();
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                        text, sizeof text, nullptr);
    std::string reason(text, length);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) reason.pop_back();
    return reason.empty() ? "system error " + std::to_string(error) : reason;
}

}  // namespace

LRESULT CALLBACK platform_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    const WindowMessageHandling handling = handle_window_message(message, wparam, lparam);
    if (handling.message && open_platform != nullptr) open_platform->received_.push_back(*handling.message);
    return handling.default_handling ? DefWindowProcA(window, message, wparam, lparam) : 0;
}

NativeWindowOpening open_native_window() {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA window_class{};
    window_class.lpfnWndProc = platform_window_proc;
    window_class.hInstance = instance;
    window_class.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // The system colour of index 0 (the scroll bars) plus one, as the platform asks of a
    // colour index given as a brush.
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_SCROLLBAR + 1));
    window_class.lpszClassName = class_name;
    RECT frame = {0, 0, client_width, client_height};
    AdjustWindowRect(&frame, sizing_style, FALSE);
    // A second window of the same process finds the class registered by the first.
    if (!RegisterClassA(&window_class) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        return {nullptr, "cannot register the window class: " + last_error_text()};
    }

    std::unique_ptr<Win32Platform> p(new Win32Platform);
    open_platform = p.get();
    p->window_ = CreateWindowExA(0, class_name, window_title, window_style, 0, 0, frame.right - frame.left,
                                 frame.bottom - frame.top, nullptr, nullptr, nullptr, nullptr);
    if (p->window_ == nullptr) {
        open_platform = nullptr;
        return {nullptr, "cannot create the window: " + last_error_text()};
    }
    p->dc_ = GetDC(p->window_);
    ShowWindow(p->window_, SW_SHOW);
    return {std::move(p), ""};
}

Win32Platform::~Win32Platform() {
    // The destroy message of the program's own ending goes nowhere.
    open_platform = nullptr;
    ReleaseDC(window_, dc_);
    DestroyWindow(window_);
}

void Win32Platform::stretch_image(const std::uint32_t* pixels, int image_width, int image_height, Rect source,
                                  Rect destination) {
    ClientAreaPlatform::stretch_image(pixels, image_width, image_height, source, destination);
    const BITMAPINFO info = top_down_image(image_width, image_height);
    StretchDIBits(dc_, destination.x, destination.y, destination.width, destination.height, source.x, source.y,
                  source.width, source.height, pixels, &info, DIB_RGB_COLORS, SRCCOPY);
}

void Win32Platform::fill_rect(Rect area, std::uint32_t rgb) {
    ClientAreaPlatform::fill_rect(area, rgb);
    const std::uint32_t pixel = rgb & 0xFFFFFF;
    const BITMAPINFO info = top_down_image(1, 1);
    StretchDIBits(dc_, area.x, area.y, area.width, area.height, 0, 0, 1, 1, &pixel, &info, DIB_RGB_COLORS, SRCCOPY);
}

void Win32Platform::text_out(int x, int y, std::string_view text) {
    ClientAreaPlatform::text_out(x, y, text);
    TextOutA(dc_, x, y, text.data(), static_cast<int>(text.size()));
}

void Win32Platform::present() { GdiFlush(); }

void Win32Platform::sleep_ms(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }

bool Win32Platform::peek_message() {
    MSG message;
    return !received_.empty() || PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
}

Message Win32Platform::get_message() {
    if (received_.empty()) {
        MSG message;
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0) return Message{.kind = MessageKind::quit, .exit_code = static_cast<int>(message.wParam)};
        // The queue itself failed, so no input can arrive any more: end as a closed window would.
        if (got == -1) return Message{.kind = MessageKind::destroy};
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    if (received_.empty()) return Message{.kind = MessageKind::other};
    const Message next = received_.front();
    received_.pop_front();
    return next;
}

void Win32Platform::post_quit_message(int exit_code) { PostQuitMessage(exit_code); }

void Win32Platform::message_box(std::string_view text) {
    const std::string message(text);
    if (MessageBoxA(window_, message.c_str(), nullptr, MB_OK) == 0) {
        std::cerr << "Error: " << message << '\n';
    }
}

DialogResult Win32Platform::open_file_dialog() { return show_open_file_dialog(window_); }
