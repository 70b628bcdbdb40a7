/*
 * Turns the stored settings into what an operation needs: full folder paths, template texts,
 * schema files and services that carry the current certificate and connection data. The template
 * and schema folders are worked out at each call, so a new manual version or UF takes effect at
 * the next one. Callers reach the HTTP and signature service through GetBrax, which refills it
 * from the public fields. Nearly every failure is raised together with the error log folder.
 */
#include "nfe/custom_nfe.h"

#include "foundation/codes.h"
#include "foundation/schema_map.h"
#include "foundation/templates.h"
#include "foundation/toolbox.h"
#include "foundation/xml_text.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kzr {
namespace {

constexpr std::string_view kLogErroPadrao = "LogErro";

}  // namespace

TkzrCustomNFe::TkzrCustomNFe() = default;
TkzrCustomNFe::~TkzrCustomNFe() = default;

void TkzrCustomNFe::SetUF(std::string_view uf) {
    // The check comes before the assignment, so a refused value leaves the former UF in place.
    if (kzr::CodigoUF(uf).empty()) Falhar<EkzrCheckParams>("a sigla da UF %s, é inválida.", uf);
    uf_ = Maiusculas(uf);
}

std::string_view TkzrCustomNFe::CodigoUF() const { return kzr::CodigoUF(uf_); }

std::string TkzrCustomNFe::DiretorioLog() {
    // The default is stored at the first call, which is why this getter is not const. The setter
    // keeps its text as given, so the path is normalised on the way out.
    if (diretorioLog_.empty()) diretorioLog_ = NormalizarDiretorio("Log");
    return NormalizarDiretorio(diretorioLog_);
}

std::string TkzrCustomNFe::DiretorioLogErro() const {
    // Existence is tested at each call: a configured folder that has since been deleted gives way
    // to the default.
    return DiretorioExiste(diretorioLogErro_) ? diretorioLogErro_ : NormalizarDiretorio(kLogErroPadrao);
}

void TkzrCustomNFe::SetDiretorioLogErro(std::string_view diretorio) {
    // An empty argument selects the default folder. Creating the folder here is what lets the
    // getter's existence test accept it.
    diretorioLogErro_ = NormalizarDiretorio(diretorio.empty() ? kLogErroPadrao : diretorio);
    CriarDiretorios(diretorioLogErro_);
}

std::string TkzrCustomNFe::DiretorioTemporario() const {
    return diretorioTemporario_.empty() ? TkzrGovUtils::DiretorioTemporario() : diretorioTemporario_;
}

void TkzrCustomNFe::SetDiretorioTemporario(std::string_view diretorio) {
    // An empty argument keeps the folder that was set before.
    if (!diretorio.empty()) diretorioTemporario_ = NormalizarDiretorio(diretorio);
    CriarDiretorios(diretorioTemporario_);
}

std::string TkzrCustomNFe::DiretorioTemplates() const {
    return ObterDiretorioVersao(diretorioTemplates_.empty() ? "Templates" : diretorioTemplates_);
}

std::string TkzrCustomNFe::DiretorioEsquemas() const {
    return ObterDiretorioVersao(diretorioEsquemas_.empty() ? "Esquemas" : diretorioEsquemas_);
}

std::string TkzrCustomNFe::ObterDiretorioVersao(std::string_view diretorio) const {
    // An old version folder comes off before the current one goes on, so the path does not gather
    // two. Templates and schemas both pass through this virtual method, so one override moves
    // both.
    return IncluirBarra(RemoverPastaVersao(CaminhoCompleto(diretorio)).append(PastaVersao(versaoManual_)));
}

std::string TkzrCustomNFe::ObterDiretorioTemplatesUF() const { return IncluirBarra(DiretorioTemplates() + uf_); }

void TkzrCustomNFe::CheckConfig() {
    if (uf_.empty()) Falhar("O campo UF está vazio.");
    if (CNPJ.empty()) Falhar("O campo CNPJ está vazio.");
    // Only the length is tested. A CNPJ with its punctuation has 18 characters and is refused.
    if (CNPJ.size() != 11 && CNPJ.size() != 14)
        Falhar("CNPJ deve conter 14 dígitos ou 11 dígitos quando for CPF. %s", CNPJ);
    if (!CriarDiretorio(DiretorioLog())) Falhar("O diretório para salvar os Logs, é inválido. %s", DiretorioLog());
    // The homologation list is required in both environments, the production list only when
    // Ambiente is akProducao.
    if (!ArquivoExiste(ArquivoServidoresHom())) {
        Falhar("Caminho dos servidores de Homologação inválido. %s", ArquivoServidoresHom());
    }
    if (Ambiente == akProducao && !ArquivoExiste(ArquivoServidoresProd())) {
        Falhar("Caminho dos servidores de Produção inválido. %s", ArquivoServidoresProd());
    }
}

std::string TkzrCustomNFe::LoadTemplate(std::string_view nome) const {
    // Manuals before vm50a read their templates from files in the UF's folder; from vm50a on they
    // come from the built-in tables.
    if (versaoManual_ < vm50a) {
        return CarregarArquivoTemplate(ArquivoNoDiretorio(ObterDiretorioTemplatesUF(), nome), DiretorioLogErro());
    }
    // A name that the built-in tables lack fails as a missing file does under the older manuals, and is no empty text.
    auto modelo = TkzrNFeTemplates::GetTemplate(versaoManual_, uf_, nome, &dados_);
    if (modelo.empty()) Falhar<EkzrTemplateNotFoundException>("Arquivo de template não encontrado: %s", Citar(nome));
    return modelo;
}

std::string TkzrCustomNFe::ObterArquivoModelo(std::string_view descricao, std::string_view modelo,
                                              std::string_view padrao) const {
    if (modelo.empty() || ArquivoExiste(modelo)) return std::string(modelo);
    // The requested name is tried before the default, both in the Danfe folder. An empty name or
    // an existing path has already been returned unchanged.
    for (const auto nome : {modelo, padrao}) {
        auto arquivo = LocalizarSemCaixa(JuntarCaminho(DiretorioTemplates() + "Danfe", nome));
        if (ArquivoExiste(arquivo)) return arquivo;
    }
    Falhar(R"(Arquivo de %s não encontrado: "%s")", descricao, Citar(modelo));
}

TkzrBrax& TkzrCustomNFe::GetBrax() {
    const TCertificadoSettings certificado{TipoCertificado, CaminhoCertificado, NomeCertificado, SenhaCertificado,
                                           PinCode};
    // ElementoAssinatura is carried over because it has no field in this class; the rest is
    // rebuilt from the public settings.
    brax_.SignatureSettings = {certificado, brax_.SignatureSettings.ElementoAssinatura};
    brax_.HttpSettings = {certificado, TimeOut, IgnoreInvalidCertificates, ConexaoSegura, Proxy, Usuario, Senha};
    brax_.EmailSettings = EmailSettings;
    brax_.OnCheckCertificate = OnCheckCertificate;
    return brax_;
}

TkzrGovUtils& TkzrCustomNFe::GetGovUtils() {
    govUtils_.GerarLog = SalvarLogsEmDisco;
    govUtils_.OnLog = OnLog;
    return govUtils_;
}

void TkzrCustomNFe::ChecarSemAcentos(std::string_view valor, std::string_view formato) const {
    if (RemoverAcentos(valor) != valor) Falhar<EkzrNFeCheckParams>(formato, Citar(valor));
}

void TkzrCustomNFe::ValidarEsquema(std::string_view xml, std::string_view comando) {
    // A validator of its own keeps the errors read below limited to this call.
    TkzrGovUtils validador;
    try {
        if (Contem(xml, "schemaLocation")) {
            validador.ValidarEsquemaDiretorio(xml, DiretorioEsquemas());
        } else {
            validador.ValidarEsquemaArquivo(xml, kNamespaceNFe, ObterArquivoEsquema(comando));
        }
    } catch (const std::exception& erro) {
        // The list is copied before the throw because the validator dies with this method. A
        // schema file that cannot be found ends here too, as a schema validation failure. Success
        // leaves the earlier list untouched.
        const auto linhas = Linhas(validador.ObterErrosValidacao());
        ErrosValidador.assign(linhas.begin(), linhas.end());
        throw EkzrSchemaValidationException(erro.what(), DiretorioLogErro());
    }
}

std::string TkzrCustomNFe::ObterArquivoEsquema(std::string_view comando) const {
    return EsquemaDoComando<EkzrFileNotFoundException, EkzrCheckParams>(DiretorioEsquemas(), comando,
                                                                        DiretorioLogErro());
}

std::string TkzrCustomNFe::AssinarElemento(std::string_view xml, std::string_view elemento, std::string_view id) {
    return ComPrefixo<EkzrSignatureException>("", [&] {
        auto& brax = GetBrax();
        // Set after GetBrax, which would bring back the element of the previous signature.
        brax.SignatureSettings.ElementoAssinatura = elemento;
        return brax.Assinar(xml, id.empty() ? ObterAtributoId(xml, DiretorioLogErro()) : id);
    });
}

}  // namespace kzr
