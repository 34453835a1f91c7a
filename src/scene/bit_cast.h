// A value's bits as another type of the same size, as std::bit_cast does; the compilers'
// builtin serves every C++ library the program builds with, some of which lack std::bit_cast.
#pragma once

template <class To, class From>
    requires(sizeof(To) == sizeof(From))
constexpr To bits_as(const From& from) {
    return __builtin_bit_cast(To, from);
}
