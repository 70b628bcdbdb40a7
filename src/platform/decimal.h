#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kzr {

/// An exact amount, with 36 digits before the point and 27 after: room for the product of any quantity, unit price and
/// rate of the layout. What does not fit, and a division by zero, raises `EConvertError`.
class TDecimal {
public:
    TDecimal() = default;
    TDecimal(int64_t inteiro);

    /// A number as the XML writes it: an optional sign, digits and "." before the decimals.
    static std::optional<TDecimal> TentarLer(std::string_view texto);
    static TDecimal Ler(std::string_view texto);

    /// Halves go away from zero.
    TDecimal Arredondar(int casas) const;
    /// Rounded to exactly `casas` decimals, after a ".".
    std::string Texto(int casas) const;
    /// With as many decimals as it needs.
    std::string Texto() const;

    bool EhZero() const { return grupos_ == Grupos{}; }
    TDecimal Abs() const { return {grupos_, false}; }
    TDecimal operator-() const { return {grupos_, !negativo_}; }
    TDecimal& operator+=(const TDecimal& outro) { return *this = *this + outro; }
    TDecimal& operator-=(const TDecimal& outro) { return *this = *this - outro; }

    friend TDecimal operator+(const TDecimal& a, const TDecimal& b);
    friend TDecimal operator-(const TDecimal& a, const TDecimal& b) { return a + -b; }
    friend TDecimal operator*(const TDecimal& a, const TDecimal& b);
    friend TDecimal operator/(const TDecimal& a, const TDecimal& b);
    friend bool operator==(const TDecimal&, const TDecimal&) = default;
    friend std::strong_ordering operator<=>(const TDecimal& a, const TDecimal& b);

private:
    /// Nine digits each, the most significant first; the last three are the decimals.
    using Grupos = std::array<uint32_t, 7>;

    TDecimal(const Grupos& grupos, bool negativo) : grupos_(grupos), negativo_(negativo && grupos != Grupos{}) {}

    Grupos grupos_{};
    bool negativo_ = false;
};

}  // namespace kzr
