/*
 * Turns browser key and mouse events into queued messages and copies the client image onto a page
 * canvas. The constructor registers the callbacks with the platform itself as their user pointer;
 * they append to its queue, and get_message() takes from the front. Pixels go the other way:
 * present() rewrites them into rgba_, which a script function reads straight from the program's
 * memory. The message box and the download also go through small script functions, each given a C
 * string.
 */
#include "platform/web/web_platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <string_view>

namespace {

constexpr const char* canvas_target = "#canvas";

// RGBA bytes, 900 x 630, into the canvas.
EM_JS(void, put_canvas_pixels, (const std::uint8_t* rgba, int width, int height), {
    const canvas = document.getElementById('canvas');
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    canvas.getContext('2d').putImageData(new ImageData(bytes, width, height), 0, 0);
});

EM_JS(void, show_message_element, (const char* text), {
    const box = document.getElementById('message');
    document.getElementById('message-text').textContent = UTF8ToString(text);
    box.hidden = false;
    document.getElementById('message-ok').focus();
});

// The bytes are read before the unlink, so the download no longer needs the file. The URL is
// revoked a minute later because the click can return before the browser has fetched the blob.
EM_JS(void, download_file, (const char* path), {
    const name = UTF8ToString(path);
    const bytes = FS.readFile(name);
    FS.unlink(name);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = name.split('/').pop();
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
});

// The program's key codes by the browser's key names; others are left to the browser.
std::uint32_t virtual_key(std::string_view key) {
    if (key == " ") return vk_space;
    if (key == "Tab") return vk_tab;
    if (key == "Escape") return vk_escape;
    if (key == "+") return vk_add;
    if (key == "-") return vk_subtract;
    // F5 gives vk_f1 + 4; F10 and above have three characters and fall through to 0.
    if (key.size() == 2 && key[0] == 'F' && key[1] >= '1' && key[1] <= '9') return vk_f1 + (key[1] - '1');
    return 0;
}

EM_BOOL key_down(int, const EmscriptenKeyboardEvent* event, void* platform) {
    const std::uint32_t key = virtual_key(event->key);
    if (key == 0) return EM_FALSE;
    static_cast<WebPlatform*>(platform)->queue({MessageKind::key_down, key});
    return EM_TRUE;  // the browser's own action of the key (focus change, help, reload) is not taken
}

// Client coordinates of the canvas's own pixels, also when the page shows it scaled.
Message mouse_message(MessageKind kind, const EmscriptenMouseEvent* event) {
    double css_width = client_width;
    double css_height = client_height;
    emscripten_get_element_css_size(canvas_target, &css_width, &css_height);
    // A canvas shown 450 CSS pixels wide turns targetX 100 into 100 * 900 / 450 = 200. A reported
    // size of zero falls back to the unscaled size, so nothing is divided by zero.
    const auto x = static_cast<std::int16_t>(event->targetX * client_width / (css_width > 0 ? css_width : client_width));
    const auto y =
        static_cast<std::int16_t>(event->targetY * client_height / (css_height > 0 ? css_height : client_height));
    return {kind, 0, x, y};
}

EM_BOOL mouse_event(int type, const EmscriptenMouseEvent* event, void* platform) {
    // Presses and releases of other buttons are left to the browser; moves pass whatever their
    // button field says.
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const MessageKind kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? MessageKind::left_button_down
                             : type == EMSCRIPTEN_EVENT_MOUSEUP ? MessageKind::left_button_up
                                                                : MessageKind::mouse_move;
    static_cast<WebPlatform*>(platform)->queue(mouse_message(kind, event));
    return EM_TRUE;
}

}  // namespace

WebPlatform::WebPlatform() : rgba_(std::size_t{client_width} * client_height * 4) {
    emscripten_set_keydown_callback(canvas_target, this, EM_TRUE, key_down);
    emscripten_set_mousedown_callback(canvas_target, this, EM_TRUE, mouse_event);
    emscripten_set_mousemove_callback(canvas_target, this, EM_TRUE, mouse_event);
    emscripten_set_mouseup_callback(canvas_target, this, EM_TRUE, mouse_event);
}

void WebPlatform::present() {
    const std::span<const std::uint32_t> pixels = client_pixels();
    // Pixel 0x00FF8040 becomes the bytes FF 80 40 FF. The canvas expects red first, and the top
    // byte gives way to full alpha, since zero would be transparent.
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        rgba_[i * 4 + 0] = static_cast<std::uint8_t>(pixels[i] >> 16);
        rgba_[i * 4 + 1] = static_cast<std::uint8_t>(pixels[i] >> 8);
        rgba_[i * 4 + 2] = static_cast<std::uint8_t>(pixels[i]);
        rgba_[i * 4 + 3] = 0xFF;
    }
    put_canvas_pixels(rgba_.data(), client_width, client_height);
}

Message WebPlatform::get_message() {
    if (queue_.empty()) return {MessageKind::other};
    const Message message = queue_.front();
    queue_.pop_front();
    return message;
}

void WebPlatform::post_quit_message(int exit_code) {
    queue_.clear();
    queue_.push_back({MessageKind::quit, 0, 0, 0, exit_code});
}

// The copy adds the terminating zero that UTF8ToString needs and a string_view may lack. The call
// returns without waiting for the button.
void WebPlatform::message_box(std::string_view text) { show_message_element(std::string(text).c_str()); }

DialogResult WebPlatform::open_file_dialog() {
    return {DialogResult::Status::unavailable, {}, "the page's file picker and drop target open models"};
}

void WebPlatform::offer_download(const std::string& path) { download_file(path.c_str()); }
