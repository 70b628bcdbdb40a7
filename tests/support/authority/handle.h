#pragma once

#include <memory>
#include <stdexcept>

namespace kzr::testes {

/// Owns what a C library returned, and raises when that is null.
template <class T, class R>
std::shared_ptr<T> Possuir(T* objeto, R (*liberar)(T*)) {
    if (!objeto) throw std::runtime_error(__PRETTY_FUNCTION__);
    return {objeto, liberar};
}

}  // namespace kzr::testes
