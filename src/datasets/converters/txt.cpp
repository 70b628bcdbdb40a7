#include "datasets/converters/txt.h"

#include <algorithm>

#include "datasets/converters/input.h"
#include "foundation/exceptions.h"

namespace kzr {
namespace {

/// The records that start a new occurrence of a group. Opening one closes the one before.
const TIndice<std::string_view> kGrupoQueAbre = {
    {"B13", "NREF"},      {"B14", "NREF"},     {"B20a", "NREF"},   {"B20b", "NREF"},
    {"B20i", "NREF"},     {"B20j", "NREF"},    {"BA02", "NREF"},   {"BA03", "NREF"},
    {"BA10", "NREF"},     {"BA19", "NREF"},    {"BA20", "NREF"},   {"BB01", "GPAGANTECIPADO"},
    {"BC01", "BC02"},     {"GA02", "AUTXML"},  {"GA03", "AUTXML"}, {"I05a", "NVE"},
    {"I05g", "I05G"},     {"I18", "DI"},       {"I25", "ADI"},     {"I50", "DETEXPORT"},
    {"I52", "EXPORTIND"}, {"I80", "I80"},      {"K", "K"},         {"L", "L"},
    {"L01", "L1"},        {"LA18", "LA18"},    {"X22", "REBOQUE"}, {"X26", "VOL"},
    {"X33", "LACRE"},     {"Y07", "DUP"},      {"YA", "YA"},       {"YA01", "YA"},
    {"Z04", "OBSCONT"},   {"Z07", "OBSFISCO"}, {"Z10", "PROCREF"}, {"ZC01", "CANA"},
    {"ZC04", "FORDIA"},   {"ZC10", "DEDUC"},
};

constexpr int kPrimeiraPosicao = 2;
// Files older than `indIntermed` have one value less in record B.
constexpr size_t kValoresDoBAntigo = 22;
constexpr int kPosicaoIndIntermed = 20;

bool EhIdDeRegistro(std::string_view id) {
    return !id.empty() && EhMaiuscula(id[0]) &&
           std::ranges::all_of(id, [](char c) { return EhMaiuscula(c) || EhDigito(c); });
}

}  // namespace

std::string TkzrNFeRecToDs::Converter(std::string_view texto) {
    ErrorList.clear();
    const auto linhas = Linhas(texto);
    for (size_t indice = 0; indice < linhas.size(); ++indice) {
        const auto recusar = [&](std::string_view motivo) {
            throw EkzrNFeCheckTXT(ErroNaLinha(indice, linhas[indice], motivo), dataSets_.DiretorioLogErro());
        };
        auto linha = Trim(linhas[indice]);
        if (linha.ends_with('|')) linha.remove_suffix(1);
        const auto valores = Dividir(linha, "|");
        if (valores.empty()) continue;

        const auto registro = Maiusculas(Trim(valores[0]));
        if (registro == "NOTAFISCAL" || registro == "NOTA FISCAL") continue;
        if (!EhIdDeRegistro(registro)) recusar("A linha não começa com a identificação de um registro.");
        if (registro != "A" && !NotaAberta()) recusar("A nota deve começar com o registro A.");
        IniciarRegistro(registro);
        try {
            GravarValores(registro, std::span(valores).subspan(1));
        } catch (const Exception& erro) {
            recusar(erro.what());
        }
    }
    if (!NotaAberta()) throw EkzrNFeDataSetException(kConteudoInvalido, dataSets_.DiretorioLogErro());
    dataSets_.Salvar();
    return dataSets_.TextoDoLote();
}

void TkzrNFeRecToDs::IniciarRegistro(std::string_view registro) {
    if (registro == "A") {
        if (NotaAberta()) dataSets_.Salvar();
        dataSets_.Incluir();
    } else if (registro == "H") {
        dataSets_.IncluirItem();
    } else if (registro == "W") {
        dataSets_.SalvarItem();
    } else if (const auto abre = kGrupoQueAbre.find(registro); abre != kGrupoQueAbre.end()) {
        dataSets_.IncluirParte(abre->second);
    }
}

void TkzrNFeRecToDs::GravarValores(std::string_view registro, std::span<const std::string_view> valores) {
    const bool bAntigo = registro == "B" && valores.size() == kValoresDoBAntigo;
    int posicao = kPrimeiraPosicao;
    for (const auto valor : valores) {
        auto campo = dataSets_.AcharCampoPorPosicao(registro, posicao);
        if (bAntigo && posicao == kPosicaoIndIntermed && campo && campo->Definicao().FieldName == "indIntermed_B25c") {
            campo = dataSets_.AcharCampoPorPosicao(registro, ++posicao);
        }
        if (!campo) {
            ErrorList.push_back("EXCEPTION, EkzrDataSetFieldNotFoundException, " +
                                Format(kSemCampoNaPosicao, registro, posicao));
        } else if (!EmBranco(valor)) {
            campo->SetAsString(Trim(valor));
        }
        ++posicao;
    }
}

}  // namespace kzr
