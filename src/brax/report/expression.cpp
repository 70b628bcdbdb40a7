/*
 * Compiles a template text once into a list of parts and evaluates it against any number of
 * scopes. The constructor splits the source into literals, fields and bracket marks, and reports
 * syntax errors and unknown filters there; unknown fields show up only in Avaliar, when there is
 * data to search. Avaliar joins the parts in order, taking values from Valor, which looks names up
 * through TEscopo and its parents.
 */
#include "brax/report/expression.h"

#include <algorithm>

#include "brax/error.h"
#include "platform/format.h"
#include "platform/text.h"

namespace kzr::relatorio {
namespace {

/// Filters may lengthen a value, each the result of the last.
constexpr size_t kMaximoDeFiltros = 8;

}  // namespace

void TOrigem::Falhar(std::string_view motivo) const {
    throw EkzrBraxError(Format("Erro no modelo %s, linha %d: %s", *Arquivo, Linha, motivo));
}

// The nearest row wins even when its value is empty, so an empty field hides an outer one of the
// same name.
const std::string_view* TEscopo::Campo(std::string_view nome) const {
    const auto achado = std::ranges::find(Registro.Campos, nome, &TRegistro::TCampo::Nome);
    if (achado != Registro.Campos.end()) return &achado->Valor;
    return Pai ? Pai->Campo(nome) : nullptr;
}

const TConjunto* TEscopo::Conjunto(std::string_view nome) const {
    const auto achado = std::ranges::find(Registro.Detalhes, nome, &TConjunto::Nome);
    if (achado != Registro.Detalhes.end()) return &*achado;
    return Pai ? Pai->Conjunto(nome) : nullptr;
}

TExpressao::TExpressao(std::string_view fonte, TOrigem origem) : origem_(std::move(origem)) {
    bool aberto = false;
    for (size_t i = 0; i < fonte.size(); ++i) {
        char c = fonte[i];
        if (c == '{') {
            const size_t fim = fonte.find('}', i);
            if (fim == fonte.npos) origem_.Falhar("falta fechar a chave de um campo");
            partes_.push_back(LerCampo(fonte.substr(i + 1, fim - i - 1)));
            i = fim;
        } else if (c == '[' || c == ']') {
            // True for '[' when one is already open and for ']' when none is, so brackets cannot
            // nest.
            if (aberto == (c == '[')) origem_.Falhar("colchete sem o seu par");
            aberto = !aberto;
            partes_.push_back({aberto ? TParte::abre : TParte::fecha});
        } else {
            // A backslash makes the next character literal, so \{ prints a brace, and \n gives a
            // line break. A backslash at the very end stands for itself.
            if (c == '\\' && i + 1 < fonte.size()) c = fonte[++i] == 'n' ? '\n' : fonte[i];
            if (partes_.empty() || partes_.back().tipo != TParte::literal) partes_.push_back({TParte::literal});
            partes_.back().texto += c;
        }
    }
    if (aberto) origem_.Falhar("colchete sem o seu par");
}

TExpressao::TParte TExpressao::LerCampo(std::string_view fonte) const {
    const auto termos = Dividir(fonte, "|");
    if (termos.empty() || termos[0].empty()) origem_.Falhar("campo sem nome");
    if (termos.size() > kMaximoDeFiltros + 1) origem_.Falhar("filtros demais");
    TParte campo{TParte::campo, std::string(termos[0])};
    for (const auto termo : std::span(termos).subspan(1)) {
        const auto nome = termo.substr(0, termo.find(':'));
        const auto filtro = AcharFiltro(nome);
        if (!filtro) origem_.Falhar("filtro desconhecido");
        // In "Tipo|troca:1=A,2=B" the name is "troca" and the argument "1=A,2=B". Without a colon,
        // the name's size plus one would pass the end of the term and substr would throw; the
        // minimum gives an empty argument.
        campo.filtros.emplace_back(filtro, termo.substr(std::min(nome.size() + 1, termo.size())));
    }
    return campo;
}

std::string TExpressao::Valor(const TParte& campo, const TEscopo& escopo) const {
    std::string valor;
    if (const auto* achado = escopo.Campo(campo.texto)) {
        valor = Trim(*achado);
    } else if (const auto* conjunto = escopo.Conjunto(campo.texto)) {
        if (!conjunto->Registros.empty()) valor = std::to_string(conjunto->Registros.size());
    } else if (!campo.texto.starts_with('@')) {
        origem_.Falhar("campo desconhecido");
    }
    for (const auto& [filtro, argumento] : campo.filtros) {
        // Once a filter empties the value the later ones are skipped, since filters expect at
        // least one character.
        if (!valor.empty()) valor = filtro(valor, argumento);
    }
    return valor;
}

std::string TExpressao::Avaliar(const TEscopo& escopo) const {
    std::string texto;
    size_t inicioOpcional = 0;
    bool preenchido = false;
    for (const auto& parte : partes_) {
        switch (parte.tipo) {
            case TParte::literal:
                texto += parte.texto;
                break;
            case TParte::campo: {
                const auto valor = Valor(parte, escopo);
                preenchido = preenchido || !valor.empty();
                texto += valor;
                break;
            }
            case TParte::abre:
                inicioOpcional = texto.size();
                preenchido = false;
                break;
            case TParte::fecha:
                // For "CNPJ {Cnpj}[ - IE {Ie}]" with Cnpj 12 and no Ie, the bracket opens at size
                // 7, " - IE " is added, and the text is cut back to "CNPJ 12". A bracket without
                // fields is dropped too.
                if (!preenchido) texto.resize(inicioOpcional);
        }
    }
    return texto;
}

}  // namespace kzr::relatorio
