#include <algorithm>

#include "datasets/core/dataset.h"
#include "datasets/core/escape.h"
#include "datasets/core/group.h"
#include "foundation/exceptions.h"
#include "platform/encoding.h"

namespace kzr {
namespace {

/// Printable ASCII that is no markup: nearly every value, and it needs no further look.
bool EhSimples(std::string_view valor) {
    return std::ranges::all_of(valor, [](char c) {
        return c >= ' ' && c <= '~' && c != '&' && c != '<' && c != '>' && c != '"' && c != '\'';
    });
}

/// Line breaks are refused with the other control characters: the layout has none, and they divide a batch.
bool CabeNoXml(std::string_view valor) {
    while (!valor.empty()) {
        const char32_t c = TirarCaractere(valor);
        if (c < ' ' || c == 0xFFFE || c == 0xFFFF || c == kCaractereInvalido) return false;
    }
    return true;
}

/// The layout allows no blank at the end of a text, where a cut could leave one.
std::string_view Cortar(std::string_view texto, size_t bytes) {
    return bytes < texto.size() ? Trim(texto.substr(0, bytes)) : texto;
}

/// An entity counts as the one character that it stands for.
std::string_view CortarEscapado(std::string_view texto, size_t caracteres) {
    auto resto = texto;
    for (; caracteres > 0 && !resto.empty(); --caracteres) {
        if (TirarCaractere(resto) == '&') resto.remove_prefix(resto.find(';') + 1);
    }
    return Cortar(texto, texto.size() - resto.size());
}

std::string TextoLivre(const TDefinicaoCampo& campo, std::string_view texto) {
    if (const auto e = texto.find('&');
        e != texto.npos && IguaisSemCaixa(campo.FieldName, "xNome_E04") && Comprimento(texto.substr(0, e)) >= 55) {
        throw EkzrNFeDataSetException("O campo não suporta o caracter & a partir da posição 55 da String", "");
    }
    if (IguaisSemCaixa(campo.FieldName, "infAdProd_V01") && EhUmCData(texto)) {
        const auto dentro = Entre(texto, kAbreCData, kFechaCData);
        return Concatenar(kAbreCData, Cortar(dentro, Copiar(dentro, 1, campo.TamanhoMaximo).size()), kFechaCData);
    }
    return std::string(CortarEscapado(EscaparTudo(texto), campo.TamanhoMaximo));
}

}  // namespace

void TXmlFieldNFe::SetAsString(std::string_view valor) const {
    const auto& campo = Definicao();
    const auto recusar = [&](std::string_view motivo) {
        throw EkzrDataSetException(
            Format("O Campo [%s] referente a [%s] %s.", campo.FieldName, campo.DisplayLabel, motivo),
            grupo_->dono_.DiretorioLogErro);
    };
    if (!grupo_->EmEdicao()) recusar(Format("pertence à parte %s, que não está aberta", grupo_->Definicao.Name));

    std::string tratado;
    if ((valor.size() > campo.TamanhoMaximo || !EhSimples(valor)) && !EhNull(valor)) {
        tratado = Substituir(valor, "\t", "");
        if (!CabeNoXml(tratado)) recusar("contém um caractere inválido");
        if (campo.Escape) {
            tratado = TextoLivre(campo, tratado);
        } else if (tratado.find_first_of("<>&\"") != tratado.npos) {
            recusar("não aceita os caracteres <, >, & e \"");
        } else if (Comprimento(tratado) > campo.TamanhoMaximo) {
            recusar(Format("aceita no máximo %d caracteres", campo.TamanhoMaximo));
        }
        valor = tratado;
    }
    grupo_->Gravar(indice_, valor);
}

}  // namespace kzr
