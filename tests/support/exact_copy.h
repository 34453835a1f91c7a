// An input in a heap block of exactly its size, so that a read one byte past the end leaves the
// allocation and the address sanitizer stops there.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>

class ExactCopy {
public:
    explicit ExactCopy(std::span<const std::uint8_t> data)
        : bytes_(new std::uint8_t[data.size()]), size_(data.size()) {
        std::copy(data.begin(), data.end(), bytes_.get());
    }
    std::span<const std::uint8_t> span() const { return {bytes_.get(), size_}; }

private:
    std::unique_ptr<std::uint8_t[]> bytes_;
    std::size_t size_;
};
