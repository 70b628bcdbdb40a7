#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "brax/settings.h"
#include "platform/ini_file.h"

namespace kzr {

inline constexpr std::string_view kNamespaceNFe = "http://www.portalfiscal.inf.br/nfe";
/// Binds the prefix that the XPath queries use.
inline constexpr std::string_view kPrefixoNrv = R"(xmlns:nrv="http://www.portalfiscal.inf.br/nfe")";

/// The version of the integration manual, oldest first. `vm50a` means layout 3.10 and `vm60` layout 4.00.
enum TVersaoManual { vm202a, vm30, vm40, vm50, vm50a, vm60 };
enum TModoOperacao { moNormal, moSVCAN, moSVCRS, moEPEC };
enum TAmbienteKind { akProducao, akHomologacao };
enum TImprimirFrenteVersoKind { fvDesabilitado, fvVertical, fvHorizontal };

/// The schema package, oldest first; one line for each manual from 3.0 to 6.0.
// clang-format off
enum TVersaoEsquema {
    pl_005a, pl_005b, pl_005c, pl_005d, pl_005f,
    pl_006e, pl_006f, pl_006g, pl_006i, pl_006j,
    pl_006m, pl_006n, pl_006p, pl_006q, pl_006r, pl_006s, pl_006t, pl_006u, pl_006v,
    pl_008a, pl_008b, pl_008c, pl_008d, pl_008e, pl_008f, pl_008g, pl_008h, pl_008i, pl_008i1, pl_008i2,
    pl_009, pl_009g, pl_009i, pl_009j, pl_009k, pl_009m, pl_009n, pl_009o, pl_009p, pl_009q,
    pl_010a, pl_010b, pl_010c, pl_010d, pl_010e,
};
// clang-format on

using TOnLogEventNFe = std::function<void(std::string_view aNome, std::string_view aID, std::string_view aFileName)>;
using TOnCheckCertificateEventNFe = std::function<void(std::string_view certificateName)>;
using TOnXmlDestinatarioEvent = std::function<void(std::string_view aFileName)>;
using TOnXmlCanDestinatarioEvent = TOnXmlDestinatarioEvent;
using TOnDownloadNFeEvent = TOnXmlDestinatarioEvent;

/// A measure that falls back on its default when it is given nothing positive.
template <int Padrao>
class TMedidaPositiva {
public:
    TMedidaPositiva(int valor = Padrao) : valor_(valor > 0 ? valor : Padrao) {}
    operator int() const { return valor_; }

private:
    int valor_;
};

struct TDanfeSettings {
    std::string FraseContingencia = "Danfe em contingência - Impresso em decorrência de problemas técnicos";
    std::string FraseHomologacao = "SEM VALOR FISCAL";
    std::string LogotipoEmitente;
    std::string EmailEmitente;
    std::string ConfigTextoRodapeEsq;
    std::string ConfigTextoRodapeDir;

    std::string ModeloRetrato;
    std::string ModeloPaisagem;
    std::string ModeloDanfeSimplificado;
    std::string ModeloRetratoCancelamento;
    std::string ModeloDanfeXmlResumo;
    std::string ModeloRTMCCe;

    int QtdeCopias = 1;
    TImprimirFrenteVersoKind ImprimirFrenteVerso = fvDesabilitado;

    std::string LineDelimiter = "|";
    TMedidaPositiva<68> InfCplMaxCol;
    TMedidaPositiva<7> InfCplMaxRow;
    bool InfCplQuebrarLinhaAut = false;

    bool ImprimirVolume = false;
    bool ImprimirDuplicata = true;
    bool ImprimirUnidadeTributada = false;
    bool ImprimirObsCont = false;
    bool ImprimirLocalRetiradaEntrega = true;
    bool ImprimirVlrTotalDanfeSimplificado = false;
    bool ExibirAcrescimoEDesconto = false;
    bool MensagemPartilhaAutomatica = false;
    bool MensagemFCP = false;
    bool MensagemIcmsDesonerado = false;
    bool MensagemIcmsMonofasico = false;
};

using TkzrEmailSettings = IEmailSettings;

/// The size of the validator's HTML report.
struct TAuditorSettings {
    std::string HeightHtml;
    std::string WidthHtml;
};

/// The settings as they stand at the start of an operation, for the version adapters and the templates.
struct TNFeData {
    std::string ArquivoServidoresHom;
    std::string ArquivoServidoresProd;
    /// The server list of the environment; null while its file is missing.
    std::shared_ptr<const TIniFile> Servidores;
    TAmbienteKind Ambiente = akHomologacao;
    std::string DiretorioLog;
    bool ValidarEsquemaAntesEnvio = false;
    bool IgnoreInvalidCertificates = false;
    int TimeOut = 0;
    std::string DiretorioEsquemas;
    std::string DiretorioTemplates;
    std::string NomeCertificado;
    TVersaoManual VersaoManual = vm60;
    std::string tpAmb;
    std::string cUF;
    std::string UF;
    std::string CNPJ;
    TModoOperacao ModoOperacao = moNormal;
};

}  // namespace kzr
