// An OSMesa context drawing into a 900 x 600 BGRA image with a 24-bit depth buffer, current
// on the calling thread for as long as it lives.
#pragma once

#include <GL/osmesa.h>

#include <cstdint>
#include <string>
#include <vector>

class PeerContext {
public:
    PeerContext();
    ~PeerContext();
    PeerContext(const PeerContext&) = delete;
    PeerContext& operator=(const PeerContext&) = delete;

    // False when OSMesa could not make the context; error() then says why.
    bool ready() const { return ready_; }
    const std::string& error() const { return error_; }
    // GL's renderer and version strings, e.g. "llvmpipe (LLVM 15.0.6, 256 bits), 4.5 (Compatibility
    // Profile) Mesa 22.3.6".
    std::string renderer() const;

private:
    OSMesaContext context_ = nullptr;
    std::vector<std::uint32_t> image_;
    bool ready_ = false;
    std::string error_;
};
