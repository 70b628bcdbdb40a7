#pragma once

#include <vector>

#include "platform/sheet.h"
#include "platform/windows/win32.h"

namespace kzr::so {

/// A logo in the form that every printer takes.
class TBitmap {
public:
    TBitmap() = default;
    /// Raises `EInOutError` for a JPEG that Windows cannot read.
    explicit TBitmap(const relatorio::TLogotipo& logotipo);

    void Desenhar(HDC contexto, const RECT& area) const;

private:
    LONG largura_ = 0;
    LONG altura_ = 0;
    std::vector<BYTE> pixels_;
};

}  // namespace kzr::so
