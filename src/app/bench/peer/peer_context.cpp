/*
 * Creates an OSMesa context and makes it current on an image the object owns; the constructor
 * stops at the first step that fails and records the reason, leaving ready() false.
 */
#include "app/bench/peer/peer_context.h"

#include "scene/view_constants.h"

PeerContext::PeerContext() : image_(view_pixels) {
    context_ = OSMesaCreateContextExt(OSMESA_BGRA, 24, 0, 0, nullptr);
    if (!context_) {
        error_ = "OSMesa could not create a context";
        return;
    }
    if (!OSMesaMakeCurrent(context_, image_.data(), GL_UNSIGNED_BYTE, view_width, view_height)) {
        error_ = "OSMesa could not make its context current";
        return;
    }
    ready_ = true;
}

// The body runs before the members are destroyed, so the context goes before the image it draws
// into.
PeerContext::~PeerContext() {
    if (context_) OSMesaDestroyContext(context_);
}

std::string PeerContext::renderer() const {
    const auto text = [](GLenum name) {
        const GLubyte* value = glGetString(name);
        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("unknown");
    };
    return text(GL_RENDERER) + ", " + text(GL_VERSION);
}
