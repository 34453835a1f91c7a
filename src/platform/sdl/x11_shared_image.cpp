#include "platform/sdl/x11_shared_image.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <bit>

namespace {

constexpr int pixel_bytes = 4;

// The client image's own layout, so that the program draws straight into the segment.
bool holds_client_pixels(const XImage& image) {
    const int native_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    return image.bits_per_pixel == 32 && image.byte_order == native_order && image.red_mask == 0xFF0000 &&
           image.green_mask == 0x00FF00 && image.blue_mask == 0x0000FF &&
           image.bytes_per_line == client_width * pixel_bytes && image.height == client_height;
}

// A server on another machine accepts the extension's requests but cannot attach the segment;
// the refusal comes as an error, which must not reach the handler that ends the program.
bool attach_refused = false;

int note_attach_refused(Display* /*display*/, XErrorEvent* /*error*/) {
    attach_refused = true;
    return 0;
}

}  // namespace

std::unique_ptr<X11SharedImage> X11SharedImage::open(Display* display, ::Window window) {
    XWindowAttributes attributes;
    if (!XShmQueryExtension(display) || !XGetWindowAttributes(display, window, &attributes)) return nullptr;
    std::unique_ptr<X11SharedImage> shared(new X11SharedImage(display, window));
    shared->image_ = XShmCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap,
                                     nullptr, &shared->segment_, client_width, client_height);
    if (shared->image_ == nullptr || !holds_client_pixels(*shared->image_)) return nullptr;

    XShmSegmentInfo& segment = shared->segment_;
    segment.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(client_width) * client_height * pixel_bytes,
                           IPC_CREAT | 0600);
    if (segment.shmid < 0) return nullptr;
    void* address = shmat(segment.shmid, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        shmctl(segment.shmid, IPC_RMID, nullptr);
        return nullptr;
    }
    segment.shmaddr = shared->image_->data = static_cast<char*>(address);
    segment.readOnly = False;

    attach_refused = false;
    const XErrorHandler earlier = XSetErrorHandler(note_attach_refused);
    shared->attached_ = XShmAttach(display, &segment) != 0;
    XSync(display, False);
    XSetErrorHandler(earlier);
    // Marked for removal once both sides hold it: it goes when the program and the server
    // have let it go, also when the program is killed.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    if (attach_refused) shared->attached_ = false;
    if (!shared->attached_) return nullptr;

    shared->gc_ = XCreateGC(display, window, 0, nullptr);
    shared->completion_type_ = XShmGetEventBase(display) + ShmCompletion;
    return shared;
}

X11SharedImage::~X11SharedImage() {
    // The server takes these after any put still in hand, so it reads no detached memory.
    if (attached_) XShmDetach(display_, &segment_);
    if (gc_ != nullptr) XFreeGC(display_, gc_);
    if (image_ != nullptr) {
        image_->data = nullptr;  // the segment, not Xlib's to free
        XDestroyImage(image_);
    }
    if (segment_.shmaddr != nullptr) shmdt(segment_.shmaddr);
}

std::uint32_t* X11SharedImage::pixels() const { return reinterpret_cast<std::uint32_t*>(image_->data); }

void X11SharedImage::put() {
    // With a completion event, the server itself says when it has read the image.
    XShmPutImage(display_, window_, gc_, image_, 0, 0, 0, 0, client_width, client_height, True);
    put_request_ = NextRequest(display_) - 1;
    put_unread_ = true;
    XFlush(display_);
}

bool X11SharedImage::server_answered_put() const {
    return static_cast<long>(LastKnownRequestProcessed(display_) - put_request_) >= 0;
}

void X11SharedImage::wait_until_read() {
    if (!put_unread_) return;
    put_unread_ = false;
    // Whatever the server sent after the put (its completion, or its error on a window destroyed
    // from outside) moves the last request it has answered on. SDL's event loop has usually
    // read the completion already; otherwise it is read here, as far as it has arrived,
    // without a round trip.
    if (!server_answered_put()) {
        XEvent completion;
        XCheckTypedWindowEvent(display_, window_, completion_type_, &completion);
    }
    if (!server_answered_put()) XSync(display_, False);
}
