#include "foundation/enum_texts.h"

#include <optional>

#include "foundation/exceptions.h"
#include "platform/text.h"

namespace kzr {
namespace {

constexpr std::string_view kManuais[] = {"2.0.2a", "3.0", "4.0", "5.0", "5.0a", "6.0"};
constexpr std::string_view kModos[] = {"NORMAL", "SVCAN", "SVCRS", "EPEC"};
constexpr std::string_view kCertificados[] = {"MEMORY", "LOCALMACHINE", "FILE", "ACTIVEDIRECTORY", "SMARTCARD"};
constexpr std::string_view kFrenteVerso[] = {"DESABILITADO", "VERTICAL", "HORIZONTAL"};
constexpr std::string_view kTls[] = {"NoTLSSupport", "UseImplicitTLS", "UseRequireTLS", "UseExplicitTLS"};
constexpr std::string_view kEsquemas[] = {
    "pl_005a", "pl_005b",  "pl_005c",  "pl_005d", "pl_005f", "pl_006e", "pl_006f", "pl_006g", "pl_006i",
    "pl_006j", "pl_006m",  "pl_006n",  "pl_006p", "pl_006q", "pl_006r", "pl_006s", "pl_006t", "pl_006u",
    "pl_006v", "pl_008a",  "pl_008b",  "pl_008c", "pl_008d", "pl_008e", "pl_008f", "pl_008g", "pl_008h",
    "pl_008i", "pl_008i1", "pl_008i2", "pl_009",  "pl_009g", "pl_009i", "pl_009j", "pl_009k", "pl_009m",
    "pl_009n", "pl_009o",  "pl_009p",  "pl_009q", "pl_010a", "pl_010b", "pl_010c", "pl_010d", "pl_010e",
};
static_assert(std::size(kEsquemas) == pl_010e + 1);

template <class Enum>
std::optional<Enum> Procurar(std::span<const std::string_view> textos, std::string_view texto) {
    for (size_t i = 0; i < textos.size(); ++i) {
        if (IguaisSemCaixa(textos[i], texto)) return static_cast<Enum>(i);
    }
    return std::nullopt;
}

}  // namespace

std::string_view VersaoManualToStr(TVersaoManual versao) { return kManuais[versao]; }

TVersaoManual StrToVersaoManual(std::string_view texto, std::string_view diretorioLogErro) {
    if (const auto versao = Procurar<TVersaoManual>(kManuais, texto); versao && kManuais[*versao] == texto)
        return *versao;
    throw EkzrNFeVersaoManualException(
        Format("Versão do Manual informada: %s não é suportada. \rUtilize: 2.0.2a, 3.0, 4.0, 5.0, 5.0a ou 6.0", texto),
        diretorioLogErro);
}

std::string_view ModoOperacaoToStr(TModoOperacao modo) { return kModos[modo]; }

TModoOperacao StrToModoOperacao(std::string_view texto, std::string_view diretorioLogErro) {
    if (const auto modo = Procurar<TModoOperacao>(kModos, texto)) return *modo;
    throw EkzrNFeModoOperacaoException(
        Format("Modo Operação informado: %s não é suportado. \rUtilize: Normal, EPEC, SVCAN ou SVCRS", texto),
        diretorioLogErro);
}

std::string_view AmbienteToStr(TAmbienteKind ambiente) { return ambiente == akProducao ? "1" : "2"; }

std::string_view CertificadoKindToStr(TCertificadoKind tipo) { return kCertificados[tipo]; }

TCertificadoKind StrToCertificadoKind(std::string_view texto) {
    return Procurar<TCertificadoKind>(kCertificados, texto).value_or(ckFile);
}

std::string_view ImprimirFrenteVersoToStr(TImprimirFrenteVersoKind modo) { return kFrenteVerso[modo]; }

TImprimirFrenteVersoKind StrToImprimirFrenteVerso(std::string_view texto) {
    return Procurar<TImprimirFrenteVersoKind>(kFrenteVerso, texto).value_or(fvDesabilitado);
}

std::string_view UseTLSToStr(TUseTLS modo) { return kTls[modo]; }

TUseTLS StrToUseTLS(std::string_view texto, std::string_view diretorioLogErro) {
    if (const auto modo = Procurar<TUseTLS>(kTls, texto)) return *modo;
    throw EkzrNFeModoOperacaoException(
        Format(
            "UseTLS informado: %s não é suportado. \rUtilize: NoTLSSupport, UseImplicitTLS, UseRequireTLS ou UseExplicitTLS",
            texto),
        diretorioLogErro);
}

std::string_view VersaoEsquemaToStr(TVersaoEsquema versao) { return kEsquemas[versao]; }

TVersaoEsquema StrToVersaoEsquema(std::string_view texto, std::string_view diretorioLogErro) {
    if (const auto versao = Procurar<TVersaoEsquema>(kEsquemas, texto)) return *versao;
    const std::vector<std::string> nomes(std::begin(kEsquemas), std::end(kEsquemas));
    throw EkzrNFeVersaoManualException(
        Format("Versão de Esquema informado: %s não é suportada. \rUtilize as seguintes versões: %s", texto,
               JuntarStrings(", ", nomes)),
        diretorioLogErro);
}

std::string VersoesEsquemaToStr(std::span<const TVersaoEsquema> versoes) {
    std::vector<std::string> nomes;
    for (const auto versao : versoes) nomes.emplace_back(kEsquemas[versao]);
    return JuntarStrings(", ", nomes);
}

TVersaoManual VersaoEsquemaToVersaoManual(TVersaoEsquema versao) {
    if (versao >= pl_009) return vm60;
    if (versao >= pl_008a) return vm50a;
    if (versao >= pl_006m) return vm50;
    return versao >= pl_006e ? vm40 : vm30;
}

std::vector<TVersaoEsquema> VersoesEsquemaDoManual(TVersaoManual manual) {
    std::vector<TVersaoEsquema> versoes;
    for (int i = pl_005a; i <= pl_010e; ++i) {
        const auto versao = static_cast<TVersaoEsquema>(i);
        if (VersaoEsquemaToVersaoManual(versao) == manual) versoes.push_back(versao);
    }
    return versoes;
}

}  // namespace kzr
