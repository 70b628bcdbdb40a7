/*
 * Parses the report's JSON by recursive descent into records whose names and values are views, not
 * copies. The outermost list is read as a record too, so the top datasets become its details, and
 * TDados keeps the first of them. LerRegistro and LerMembro call each other once per level of
 * nesting, and all reading moves one shared position forward. Texts with escapes cannot be viewed
 * in place, so they are rebuilt in a deque that TDados owns.
 */
#include "brax/report/data.h"

#include <algorithm>
#include <charconv>

#include "brax/error.h"
#include "platform/encoding.h"
#include "platform/format.h"
#include "platform/text.h"

namespace kzr::relatorio {
namespace {

// Bounds the recursion, and with it the stack that nested input can use; the root is level 0.
constexpr int kProfundidadeMaxima = 16;

// With the link "Id", a row with Id 7 and a blank Value in its other fields is empty. Inner
// datasets are already pruned when their owner is tested, so emptiness spreads outwards.
bool EhVazio(const TRegistro& registro, std::string_view ligacao) {
    return std::ranges::all_of(registro.Campos,
                               [&](auto& campo) { return campo.Valor.empty() || campo.Nome == ligacao; }) &&
           std::ranges::all_of(registro.Detalhes, [](auto& detalhe) { return detalhe.Registros.empty(); });
}

/// Reads a list of datasets. A dataset's "Items" are its rows, and a row lists fields and detail datasets.
class TLeitor {
public:
    TLeitor(std::string_view json, std::deque<std::string>& traduzidos) : json_(json), traduzidos_(traduzidos) {}

    TRegistro LerTudo() {
        auto raiz = LerRegistro(0, 0);
        if (!EmBranco(json_.substr(posicao_))) Falhar();
        return raiz;
    }

private:
    TRegistro LerRegistro(size_t camposEsperados, int profundidade) {
        if (profundidade > kProfundidadeMaxima) Falhar();
        TRegistro registro;
        registro.Campos.reserve(camposEsperados);
        LerLista('[', ']', [&] { LerMembro(registro, profundidade); });
        return registro;
    }

    void LerMembro(TRegistro& dono, int profundidade) {
        TRegistro::TCampo campo;
        std::string_view ligacao;
        std::vector<TRegistro> registros;
        bool ehConjunto = false;
        LerLista('{', '}', [&] {
            const auto chave = LerTexto();
            Exigir(':');
            if (chave == "Items") {
                ehConjunto = true;
                LerLista('[', ']', [&] {
                    // Rows of a dataset tend to have the same fields, so the last row's count
                    // saves regrowing the vector.
                    const size_t campos = registros.empty() ? 0 : registros.back().Campos.size();
                    registros.push_back(LerRegistro(campos, profundidade + 1));
                });
                return;
            }
            const auto valor = Proximo() == '"' ? LerTexto() : LerNumero();
            if (chave == "Name") campo.Nome = valor;
            if (chave == "Value") campo.Valor = valor;
            if (chave == "MasterFields") ligacao = valor;
        });
        if (!ehConjunto) return dono.Campos.push_back(campo);

        // Done after the whole object is read, because "MasterFields" may come after "Items" and
        // the test needs it.
        std::erase_if(registros, [&](const TRegistro& registro) { return EhVazio(registro, ligacao); });
        registros.shrink_to_fit();
        dono.Detalhes.push_back({campo.Nome, std::move(registros)});
    }

    template <class LerItem>
    void LerLista(char abre, char fecha, LerItem lerItem) {
        Exigir(abre);
        if (Aceitar(fecha)) return;
        do lerItem();
        while (Aceitar(','));
        Exigir(fecha);
    }

    // Takes bare digits alone: a sign, a fraction, true or null ends in an error. The caller's
    // Proximo has already skipped the blanks.
    std::string_view LerNumero() {
        const size_t inicio = posicao_;
        while (posicao_ < json_.size() && EhDigito(json_[posicao_])) ++posicao_;
        if (posicao_ == inicio) Falhar();
        return json_.substr(inicio, posicao_ - inicio);
    }

    std::string_view LerTexto() {
        Exigir('"');
        const size_t inicio = posicao_;
        size_t fim = inicio;
        while (fim < json_.size() && json_[fim] != '"' && json_[fim] != '\\') ++fim;
        posicao_ = fim;
        char c = Tirar();
        if (c == '"') return json_.substr(inicio, fim - inicio);

        // A deque does not move its elements when it grows at the end, so views of earlier texts
        // stay valid. The part before the first backslash is copied, and the loop goes on from
        // that backslash.
        auto& texto = traduzidos_.emplace_back(json_.substr(inicio, fim - inicio));
        for (; c != '"'; c = Tirar()) {
            if (c == '\\') {
                AcrescentarCaractere(texto, LerEscape());
            } else {
                texto += c;
            }
        }
        return texto;
    }

    char32_t LerEscape() {
        constexpr std::string_view kLetras = "\"\\/bfnrt";
        constexpr std::string_view kCaracteres = "\"\\/\b\f\n\r\t";
        const char letra = Tirar();
        if (const size_t i = kLetras.find(letra); i != kLetras.npos) return kCaracteres[i];

        const auto digitos = json_.substr(posicao_, 4);
        uint16_t codigo = 0;
        const char* fim = std::from_chars(digitos.data(), digitos.data() + digitos.size(), codigo, 16).ptr;
        if (letra != 'u' || fim - digitos.data() != 4) Falhar();
        posicao_ += 4;
        // What takes a surrogate pair is in no font of ours.
        return codigo >= 0xD800 && codigo <= 0xDFFF ? U'?' : codigo;
    }

    char Tirar() {
        if (posicao_ == json_.size()) Falhar();
        return json_[posicao_++];
    }

    // Skips blanks but leaves the character unread. At the end it gives '\0', which matches none
    // of the expected marks.
    char Proximo() {
        while (posicao_ < json_.size() && EhBranco(json_[posicao_])) ++posicao_;
        return posicao_ < json_.size() ? json_[posicao_] : '\0';
    }

    bool Aceitar(char c) {
        if (Proximo() != c) return false;
        ++posicao_;
        return true;
    }

    void Exigir(char c) {
        if (!Aceitar(c)) Falhar();
    }

    [[noreturn]] void Falhar() const {
        throw EkzrBraxError(Format("Os dados do relatório são inválidos na posição %d", posicao_));
    }

    std::string_view json_;
    size_t posicao_ = 0;
    std::deque<std::string>& traduzidos_;
};

}  // namespace

// A blank text is not an error: it gives no documents. Datasets after the first are read and
// checked, then dropped.
TDados::TDados(std::string_view json) {
    if (EmBranco(json)) return;
    auto raiz = TLeitor(json, traduzidos_).LerTudo();
    if (!raiz.Detalhes.empty()) principal_ = std::move(raiz.Detalhes.front());
}

}  // namespace kzr::relatorio
