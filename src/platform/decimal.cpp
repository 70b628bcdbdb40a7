#include "platform/decimal.h"

#include <algorithm>

#include "platform/error.h"
#include "platform/format.h"
#include "platform/text.h"

namespace kzr {
namespace {

constexpr uint32_t kBase = 1'000'000'000;
constexpr int kInteiros = 36;
constexpr int kCasas = 27;
constexpr int kGrupos = (kInteiros + kCasas) / 9;
constexpr uint32_t kPesos[] = {100'000'000, 10'000'000, 1'000'000, 100'000, 10'000, 1'000, 100, 10, 1};

using Grupos = std::array<uint32_t, kGrupos>;

[[noreturn]] void Estourar() { throw EConvertError("Valor decimal grande demais"); }

/// Digits are numbered from 0, the most significant.
uint32_t Digito(const Grupos& grupos, int i) { return grupos[i / 9] / kPesos[i % 9] % 10; }

Grupos Somar(Grupos a, const Grupos& b) {
    uint32_t vaiUm = 0;
    for (int i = kGrupos - 1; i >= 0; --i) {
        a[i] += b[i] + vaiUm;
        vaiUm = a[i] >= kBase ? 1 : 0;
        a[i] -= vaiUm * kBase;
    }
    if (vaiUm) Estourar();
    return a;
}

Grupos Subtrair(Grupos maior, const Grupos& menor) {
    uint32_t emprestado = 0;
    for (int i = kGrupos - 1; i >= 0; --i) {
        const uint32_t tirar = menor[i] + emprestado;
        emprestado = maior[i] < tirar ? 1 : 0;
        maior[i] += emprestado * kBase - tirar;
    }
    return maior;
}

/// Shifts one digit in from the right.
void Empurrar(Grupos& grupos, uint64_t digito) {
    for (int i = kGrupos - 1; i >= 0; --i) {
        digito += uint64_t{grupos[i]} * 10;
        grupos[i] = digito % kBase;
        digito /= kBase;
    }
    if (digito) Estourar();
}

}  // namespace

TDecimal::TDecimal(int64_t inteiro) : negativo_(inteiro < 0) {
    uint64_t resto = negativo_ ? 0 - static_cast<uint64_t>(inteiro) : inteiro;
    for (int i = kInteiros / 9 - 1; resto; --i, resto /= kBase) grupos_[i] = resto % kBase;
}

std::optional<TDecimal> TDecimal::TentarLer(std::string_view texto) {
    texto = Trim(texto);
    const bool negativo = texto.starts_with('-');
    if (negativo || texto.starts_with('+')) texto.remove_prefix(1);

    const auto inteiros = texto.substr(0, texto.find('.'));
    const auto casas = texto.substr(std::min(texto.size(), inteiros.size() + 1));
    if (inteiros.size() + casas.size() == 0 || inteiros.size() > kInteiros || casas.size() > kCasas) return {};

    Grupos grupos{};
    size_t i = kInteiros - inteiros.size();
    for (const auto parte : {inteiros, casas}) {
        for (const char c : parte) {
            if (!EhDigito(c)) return {};
            grupos[i / 9] += (c - '0') * kPesos[i % 9];
            ++i;
        }
    }
    return TDecimal(grupos, negativo);
}

TDecimal TDecimal::Ler(std::string_view texto) {
    if (const auto valor = TentarLer(texto)) return *valor;
    throw EConvertError(Format("'%s' não é um número válido", Citar(texto)));
}

TDecimal TDecimal::Arredondar(int casas) const {
    if (casas >= kCasas) return *this;
    const int corte = kInteiros + casas;
    Grupos meio{};
    meio[corte / 9] = 5 * kPesos[corte % 9];
    Grupos grupos = Somar(grupos_, meio);
    grupos[corte / 9] -= grupos[corte / 9] % (10 * kPesos[corte % 9]);
    std::fill(grupos.begin() + corte / 9 + 1, grupos.end(), 0);
    return {grupos, negativo_};
}

std::string TDecimal::Texto(int casas) const {
    const TDecimal valor = Arredondar(casas);
    std::string texto = valor.negativo_ ? "-" : "";
    int i = 0;
    while (i < kInteiros - 9 && valor.grupos_[i / 9] == 0) i += 9;
    while (i < kInteiros - 1 && Digito(valor.grupos_, i) == 0) ++i;
    for (; i < kInteiros + std::min(casas, kCasas); ++i) {
        if (i == kInteiros) texto += '.';
        texto += static_cast<char>('0' + Digito(valor.grupos_, i));
    }
    return texto;
}

std::string TDecimal::Texto() const {
    int casas = kCasas;
    while (casas > 0 && Digito(grupos_, kInteiros + casas - 1) == 0) --casas;
    return Texto(casas);
}

TDecimal operator+(const TDecimal& a, const TDecimal& b) {
    if (a.negativo_ == b.negativo_) return {Somar(a.grupos_, b.grupos_), a.negativo_};
    if (a.grupos_ < b.grupos_) return {Subtrair(b.grupos_, a.grupos_), b.negativo_};
    return {Subtrair(a.grupos_, b.grupos_), a.negativo_};
}

TDecimal operator*(const TDecimal& a, const TDecimal& b) {
    std::array<uint64_t, 2 * kGrupos> produto{};
    for (int i = kGrupos - 1; i >= 0; --i) {
        if (a.grupos_[i] == 0) continue;
        for (int j = kGrupos - 1; j >= 0; --j) {
            const uint64_t soma = produto[i + j + 1] + uint64_t{a.grupos_[i]} * b.grupos_[j];
            produto[i + j + 1] = soma % kBase;
            produto[i + j] += soma / kBase;
        }
    }
    const auto inicio = produto.begin() + kInteiros / 9;
    if (std::any_of(produto.begin(), inicio, [](uint64_t grupo) { return grupo != 0; })) Estourar();
    Grupos grupos;
    std::copy_n(inicio, kGrupos, grupos.begin());
    return {grupos, a.negativo_ != b.negativo_};
}

TDecimal operator/(const TDecimal& a, const TDecimal& b) {
    if (b.EhZero()) throw EConvertError("Divisão por zero");
    Grupos quociente{};
    Grupos resto{};
    for (int i = 0; i < kInteiros + 2 * kCasas; ++i) {
        Empurrar(resto, i < kInteiros + kCasas ? Digito(a.grupos_, i) : 0);
        uint32_t digito = 0;
        for (; resto >= b.grupos_; ++digito) resto = Subtrair(resto, b.grupos_);
        Empurrar(quociente, digito);
    }
    return {quociente, a.negativo_ != b.negativo_};
}

std::strong_ordering operator<=>(const TDecimal& a, const TDecimal& b) {
    if (a.negativo_ != b.negativo_) return b.negativo_ <=> a.negativo_;
    return a.negativo_ ? b.grupos_ <=> a.grupos_ : a.grupos_ <=> b.grupos_;
}

}  // namespace kzr
