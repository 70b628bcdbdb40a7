// The INI file: where it is, and every key of TkzrCustomNFe with its default.

#include "foundation/enum_texts.h"
#include "nfe/custom_nfe.h"
#include "nfe/ini_section.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kzr {
namespace {

constexpr std::string_view kArquivoPadrao = "nfeConfig.ini";
/// By `TCertificadoKind`. The key is written for other programs and never read.
constexpr std::string_view kRepositorios[] = {"MEMORY_STORE", "LOCAL_MACHINE_STORE", "CURRENT_USER_STORE",
                                              "ACTIVE_DIRECTORY_USER_STORE", "SMART_CARD_USER_STORE"};

void TrocarEmail(TSecaoIni ini, TkzrEmailSettings& e, std::string_view diretorioLogErro) {
    ini.Texto("Servidor", e.ServidorSmtp);
    ini.Texto("EmailRemetente", e.EmailRemetente);
    ini.Texto("EmailDestinatario", e.EmailDestinatario);
    ini.Texto("Assunto", e.Assunto);
    ini.Texto("Mensagem", e.Mensagem);
    ini.Texto("Usuario", e.Usuario);
    ini.Texto("Senha", e.Senha);
    ini.Inteiro("Porta", e.Porta, 0);
    ini.Logico("Autenticacao", e.Autenticacao, false);
    ini.Inteiro("TimeOut", e.TimeOut, 30000);
    ini.Texto("CCo", e.CCo);
    ini.Texto("CC", e.CC);
    ini.Logico("ConteudoHtml", e.ConteudoHtml, false);
    ini.Logico("UseSecureBlackBox", e.UseSecureBlackBox, false);
    ini.Inteiro("QtdeTentativas", e.QtdeTentativas, 3);
    ini.Propriedade("UseTLS", UseTLSToStr(e.UseTLS), "UseRequireTLS",
                    [&](auto v) { e.UseTLS = StrToUseTLS(v, diretorioLogErro); });
    ini.Texto("ProvedorOAuth", e.ProvedorOAuth);
    ini.TextoLongo("RefreshToken", e.RefreshToken);
    ini.TextoLongo("AccessToken", e.AccessToken);
    ini.Texto("ExpireIn", e.ExpireIn);
    ini.Logico("UseOAuth2", e.UseOAuth2, false);
    ini.Texto("ClientId", e.ClientId);
    ini.Texto("ClientSecret", e.ClientSecret);
    ini.Texto("TenantId", e.TenantId);
}

void TrocarDanfe(TSecaoIni ini, TDanfeSettings& d, bool& simplificado) {
    ini.Texto("LogotipoEmitente", d.LogotipoEmitente);
    ini.Texto("FraseContingencia", d.FraseContingencia, d.FraseContingencia);
    ini.Texto("FraseHomologacao", d.FraseHomologacao, d.FraseHomologacao);
    ini.Texto("ModeloRetrato", d.ModeloRetrato, d.ModeloRetrato);
    ini.Texto("ModeloPaisagem", d.ModeloPaisagem, d.ModeloPaisagem);
    ini.Texto("ModeloDanfeSimplificado", d.ModeloDanfeSimplificado, d.ModeloDanfeSimplificado);
    ini.Texto("ModeloRetratoCancelamento", d.ModeloRetratoCancelamento, d.ModeloRetratoCancelamento);
    ini.Texto("ModeloDanfeXmlResumo", d.ModeloDanfeXmlResumo, d.ModeloDanfeXmlResumo);
    ini.Texto("LineDelimiter", d.LineDelimiter, d.LineDelimiter);
    ini.Inteiro("QtdeCopias", d.QtdeCopias, 1);
    ini.Inteiro("InfCplMaxCol", d.InfCplMaxCol, 68);
    ini.Inteiro("InfCplMaxRow", d.InfCplMaxRow, 7);
    ini.Logico("InfCplQuebrarLinhaAut", d.InfCplQuebrarLinhaAut, false);
    ini.Logico("ImprimirVolume", d.ImprimirVolume, false);
    ini.Logico("ImprimirDuplicata", d.ImprimirDuplicata, true);
    ini.Logico("MensagemPartilhaAutomatica", d.MensagemPartilhaAutomatica, true);
    ini.Logico("MensagemFCP", d.MensagemFCP, false);
    ini.Logico("ImprimirUnidadeTributada", d.ImprimirUnidadeTributada, false);
    ini.Logico("DanfeSimplificado", simplificado, false);
    ini.Texto("ModeloRTMCCe", d.ModeloRTMCCe, d.ModeloRTMCCe);
    ini.Logico("ImprimirObsCont", d.ImprimirObsCont, true);
    ini.Propriedade("ImprimirFrenteVerso", ImprimirFrenteVersoToStr(d.ImprimirFrenteVerso), "Desabilitado",
                    [&](auto v) { d.ImprimirFrenteVerso = StrToImprimirFrenteVerso(v); });
    ini.Logico("ImprimirLocalRetiradaEntrega", d.ImprimirLocalRetiradaEntrega, false);
    ini.Logico("MensagemIcmsDesonerado", d.MensagemIcmsDesonerado, true);
    ini.Texto("EmailEmitente", d.EmailEmitente, d.EmailEmitente);
    ini.Logico("ImprimirVlrTotalDanfeSimplificado", d.ImprimirVlrTotalDanfeSimplificado, true);
    ini.Logico("MensagemIcmsMonofasico", d.MensagemIcmsMonofasico, true);
    ini.Logico("ExibirAcrescimoEDesconto", d.ExibirAcrescimoEDesconto, d.ExibirAcrescimoEDesconto);
}

/// A file certificate needs no PIN, so one left over from a smart card does not stay on disk.
bool TemPinSobrando(const TkzrCustomNFe& nfe, const TIniFile& ini) {
    return nfe.TipoCertificado == ckFile && !ini.ReadString(nfe.SectionINI, "PinCode").empty();
}

}  // namespace

void TkzrCustomNFe::TrocarConfiguracoes(TSecaoIni& ini) {
    ini.Propriedade("DiretorioLogErro", DiretorioLogErro(), DiretorioLogErro(),
                    [&](auto v) { SetDiretorioLogErro(v); });
    const auto log = diretorioLog_;
    ini.Propriedade("DiretorioLog", log, DiretorioLog(), [&](auto v) { SetDiretorioLog(v); });
    ini.Logico("DiagnosticMode", DiagnosticMode, DiagnosticMode);
    ini.Texto("CNPJ", CNPJ);
    ini.Texto("CnpjSoftwareHouse", CnpjSoftwareHouse, CnpjSoftwareHouse);
    ini.Texto("TokenSoftwareHouse", TokenSoftwareHouse, TokenSoftwareHouse);

    if (!ini.Gravando() || !CaminhoCertificado.empty()) {
        ini.Texto("CaminhoCertificado", CaminhoCertificado);
        ini.Texto("SenhaCertificado", SenhaCertificado);
    }
    ini.Texto("NomeCertificado", NomeCertificado);
    ini.Propriedade("TipoCertificado", CertificadoKindToStr(TipoCertificado), "",
                    [&](auto v) { TipoCertificado = StrToCertificadoKind(v); });
    ini.Propriedade("Repositorio", kRepositorios[TipoCertificado], "", [](auto) {});
    const bool usaPin = TipoCertificado != ckFile;
    ini.Propriedade("PinCode", usaPin && ini.Gravando() ? TkzrGovUtils::CifrarTexto(PinCode) : "", "",
                    [&](auto v) { PinCode = usaPin ? TkzrGovUtils::DecifrarTexto(v) : ""; });

    const auto manual = VersaoManualToStr(versaoManual_);
    ini.Propriedade("VersaoManual", manual, manual,
                    [&](auto v) { SetVersaoManual(StrToVersaoManual(v, DiretorioLogErro())); });
    ini.Texto("DiretorioTemplates", diretorioTemplates_, "\\Templates");
    ini.Texto("DiretorioEsquemas", diretorioEsquemas_, "\\Esquemas");
    ini.Texto("ArquivoServidoresHom", arquivoServidoresHom_, "nfeServidoresHom.ini");
    ini.Texto("ArquivoServidoresProd", arquivoServidoresProd_, "nfeServidoresProd.ini");
    ini.Propriedade("Ambiente", AmbienteToStr(Ambiente), "2", [&](auto v) {
        const int codigo = v.empty() ? 2 : ParaInteiro(v).value_or(0);
        if (codigo != 1 && codigo != 2) {
            Falhar<EkzrCheckParams>("Ambiente informado: %s não é suportado. Utilize: 1 (produção) ou 2 (homologação)",
                                    v);
        }
        Ambiente = codigo == 1 ? akProducao : akHomologacao;
    });
    ini.Logico("ValidarEsquema", ValidarEsquemaAntesEnvio, false);
    ini.Logico("IgnoreInvalidCertificates", IgnoreInvalidCertificates, false);
    ini.Logico("ConexaoSegura", ConexaoSegura, true);
    ini.Texto("Proxy", Proxy);
    ini.Texto("Senha", Senha);
    ini.Texto("Usuario", Usuario);
    ini.Inteiro("TimeOut", TimeOut, 0);
    ini.Texto("CaracteresRemoverAcentos", CaracteresRemoverAcentos, kAcentosPadrao);
    ini.Propriedade("UF", uf_.empty() ? "SP" : uf_, "SP", [&](auto v) { SetUF(v); });
    ini.Propriedade("DiretorioTemporario", DiretorioTemporario(), "", [&](auto v) { SetDiretorioTemporario(v); });
    ini.Propriedade("ModoOperacao", ModoOperacaoToStr(ModoOperacao), "Normal",
                    [&](auto v) { ModoOperacao = StrToModoOperacao(v, DiretorioLogErro()); });
    ini.Logico("SalvarLogsEmDisco", SalvarLogsEmDisco, true);
    ini.Logico("AnexarDanfePDF", AnexarDanfePDF, true);
    ini.Logico("AtualizarArquivoServidores", AtualizarArquivoServidores, true);
    ini.Texto("IdCSRT", IdCSRT);
    ini.Texto("CSRT", CSRT);
    ini.Texto("HttpLibs", HttpLibs);
    ini.Logico("ValidarSubreport", ValidarSubreport, false);

    TrocarEmail(ini.Secao("MAIL"), EmailSettings, DiretorioLogErro());
    TrocarDanfe(ini.Secao("DANFE"), DanfeSettings, DanfeSimplificado);
}

void TkzrCustomNFe::TrocarListasProprias(TSecaoIni& ini) {
    ini.Propriedade("ArquivoServidoresHom", ArquivoServidoresHom(), Format("nfeServidoresHom%s.ini", SectionINI),
                    [&](auto v) { SetArquivoServidoresHom(v); });
    ini.Propriedade("ArquivoServidoresProd", ArquivoServidoresProd(), Format("nfeServidoresProd%s.ini", SectionINI),
                    [&](auto v) { SetArquivoServidoresProd(v); });
}

void TkzrCustomNFe::CarregarConfiguracoes(const TIniFile& ini) {
    auto secao = TSecaoIni::ParaLer(ini, SectionINI);
    ContarFalha("CarregarConfiguracoes", [&] {
        ComPrefixo<EkzrNFeConfigException>("Erro ao carregar configurações: ", [&] { TrocarConfiguracoes(secao); });
    });
}

void TkzrCustomNFe::SalvarConfiguracoes(TIniFile& ini) {
    auto secao = TSecaoIni::ParaGravar(ini, SectionINI);
    ContarFalha("SalvarConfiguracoes", [&] {
        ComPrefixo<EkzrNFeConfigException>("Erro ao salvar configurações: ", [&] {
            TrocarConfiguracoes(secao);
            ini.UpdateFile({.privado = true});
        });
    });
}

std::string TkzrCustomNFe::ResolverArquivoIni(std::string_view nome) {
    if (nome.empty()) return CaminhoCompleto(kArquivoPadrao);
    auto caminho = CaminhoNoDiretorioAtual(nome);
    if (ArquivoExiste(caminho)) return caminho;
    // A folder, with or without its separator, stands for the file of that name in it, never for its parent's.
    if (DiretorioExiste(caminho)) return JuntarCaminho(caminho, kArquivoPadrao);
    if (DiretorioExiste(nome)) return JuntarCaminho(nome, kArquivoPadrao);

    const auto arquivo = ExtrairNomeArquivo(nome);
    if (arquivo.empty()) return JuntarCaminho(nome, kArquivoPadrao);
    if (arquivo == nome || ArquivoExiste(nome)) return CaminhoCompleto(nome);
    if (DiretorioExiste(ExtrairDiretorio(caminho))) return caminho;
    // The folder is not there. A namesake in the application folder serves, but never the default file: it may be
    // another company's, or another environment's.
    const bool homonimo = ArquivoExiste(arquivo) && !IguaisSemCaixa(arquivo, kArquivoPadrao);
    return CaminhoCompleto(homonimo ? arquivo : nome);
}

void TkzrCustomNFe::LoadConfig(std::string_view nome) {
    const auto arquivo = ResolverArquivoIni(nome);
    if (!ArquivoExiste(arquivo)) Falhar<EkzrConfigINIException>("Arquivo %s não foi encontrado", arquivo);
    const auto ini = ComPrefixo<EkzrConfigINIException>("", [&] { return TIniFile::AbrirParaLeitura(arquivo); });
    if (!ini->TemSecoes()) Falhar<EkzrConfigINIException>("O arquivo %s não é um INI: não tem nenhuma seção", arquivo);
    arquivoIni_ = arquivo;
    CarregarConfiguracoes(*ini);

    if (!TemPinSobrando(*this, *ini)) return;
    try {
        // The PIN alone goes, and only from the text just read: the host may be editing its file meanwhile.
        TIniFile::ApagarValor(arquivo, ini->Lidos(), SectionINI, "PinCode");
    } catch (const EInOutError&) {
        // A read-only file serves all the same.
    }
}

void TkzrCustomNFe::LoadConfigContent(TIniFile& ini) {
    arquivoIni_ = "";
    CarregarConfiguracoes(ini);
    if (TemPinSobrando(*this, ini)) ini.WriteString(SectionINI, "PinCode", "");
}

void TkzrCustomNFe::SaveConfig(std::string_view nome) {
    if (!nome.empty() || !arquivoIni_) arquivoIni_ = ResolverArquivoIni(nome);
    auto ini = TIniFile::Abrir(*arquivoIni_);
    SalvarConfiguracoes(ini);
}

void TkzrCustomNFe::SaveConfigContent(TIniFile& ini) {
    arquivoIni_ = "";
    SalvarConfiguracoes(ini);
}

}  // namespace kzr
