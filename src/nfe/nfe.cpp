/*
 * Holds the settings that the NF-e component adds to its base, and prepares the component for a
 * web-service call. Loading and saving go through one list of keys in `TrocarConfiguracoes`, which
 * extends the base's list. Service operations do not read the settings directly: `PrepararServico`
 * copies them into `dados_` and returns an adapter over that snapshot. A setting changed later
 * reaches the adapter's data at the next copy.
 */
#include "nfe/nfe.h"

#include "events/event_component.h"
#include "foundation/enum_texts.h"
#include "nfe/ini_section.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace kzr {

TkzrNFe::TkzrNFe() {
    // The base constructor has already run, so these values replace its defaults.
    AnexarDanfePDF = true;
    AtualizarArquivoServidores = true;
    DiagnosticMode = true;
}

// Defined here because the header just declares `TkzrNFeEventos`, and `unique_ptr` needs the
// complete type to delete it.
TkzrNFe::~TkzrNFe() = default;

std::string TkzrNFe::DiretorioXmlDestinatario() const {
    return NormalizarDiretorio(diretorioXmlDestinatario_.empty() ? "XmlDestinatario" : diretorioXmlDestinatario_);
}

void TkzrNFe::SetDiretorioXmlDestinatario(std::string_view diretorio) {
    // Stored as given; the getter applies the default and normalises, so an empty value creates
    // the `XmlDestinatario` folder.
    diretorioXmlDestinatario_ = diretorio;
    CriarDiretorios(DiretorioXmlDestinatario());
}

std::string TkzrNFe::DiretorioDownloads() const {
    return NormalizarDiretorio(diretorioDownloads_.empty() ? "Downloads" : diretorioDownloads_);
}

void TkzrNFe::SetDiretorioDownloads(std::string_view diretorio) {
    diretorioDownloads_ = diretorio;
    CriarDiretorios(DiretorioDownloads());
}

void TkzrNFe::TrocarConfiguracoes(TSecaoIni& ini) {
    TkzrCustomNFe::TrocarConfiguracoes(ini);
    // A missing key resets this to 500 instead of keeping the current value.
    ini.Inteiro("MaxSizeLoteEnvio", MaxSizeLoteEnvio, 500);
    // Writing saves the normalised path. Reading falls back on the stored raw value, so a missing
    // key keeps the setting, and the setter creates the folder.
    ini.Propriedade("DiretorioXmlDestinatario", DiretorioXmlDestinatario(), diretorioXmlDestinatario_,
                    [&](auto v) { SetDiretorioXmlDestinatario(v); });
    ini.Propriedade("DiretorioDownloads", DiretorioDownloads(), diretorioDownloads_,
                    [&](auto v) { SetDiretorioDownloads(v); });
}

// A load is counted afterwards, since the file says whether and where to count.
void TkzrNFe::LoadConfig(std::string_view nome) {
    ContarFalha("LoadConfig", [&] { TkzrCustomNFe::LoadConfig(nome); });
    RegistrarTelemetria("LoadConfig");
}

void TkzrNFe::LoadConfigContent(TIniFile& ini) {
    ContarFalha("LoadConfigContent", [&] { TkzrCustomNFe::LoadConfigContent(ini); });
    RegistrarTelemetria("LoadConfigContent");
}

void TkzrNFe::SaveConfig(std::string_view nome) {
    // The settings are already in place when saving, so the usual wrapper serves, unlike in the
    // loads.
    Operacao("SaveConfig", [&] { TkzrCustomNFe::SaveConfig(nome); });
}

void TkzrNFe::SaveConfigContent(TIniFile& ini) {
    Operacao("SaveConfigContent", [&] { TkzrCustomNFe::SaveConfigContent(ini); });
}

void TkzrNFe::CheckConfig() {
    Operacao("CheckConfig", [&] {
        TkzrCustomNFe::CheckConfig();
        // Checking has a side effect: it creates the folder.
        if (!CriarDiretorio(DiretorioXmlDestinatario())) {
            Falhar<EkzrNFeCheckParams>("O caminho configurado para salvar o XMLDestinatario é inválido. %s",
                                       DiretorioXmlDestinatario());
        }
        if (MaxSizeLoteEnvio < 1)
            Falhar<EkzrNFeCheckParams>("O tamanho máximo para o lote está com valor menor que um.");
    });
}

// Replaces the whole snapshot. Without a server file, `Servidores` is null.
void TkzrNFe::AtualizarNFeData() {
    dados_ = {
        .ArquivoServidoresHom = ArquivoServidoresHom(),
        .ArquivoServidoresProd = ArquivoServidoresProd(),
        .Servidores = ArquivoExiste(ArquivoServidores()) ? GetServidoresIni() : nullptr,
        .Ambiente = Ambiente,
        .DiretorioLog = DiretorioLog(),
        .ValidarEsquemaAntesEnvio = ValidarEsquemaAntesEnvio,
        .IgnoreInvalidCertificates = IgnoreInvalidCertificates,
        .TimeOut = TimeOut,
        .DiretorioEsquemas = DiretorioEsquemas(),
        .DiretorioTemplates = DiretorioTemplates(),
        .NomeCertificado = NomeCertificado,
        .VersaoManual = VersaoManual(),
        .tpAmb = std::string(AmbienteToStr(Ambiente)),
        .cUF = std::string(CodigoUF()),
        .UF = UF(),
        .CNPJ = CNPJ,
        .ModoOperacao = ModoOperacao,
    };
}

TkzrNFEInterface TkzrNFe::GetInterfaceVersao(const TNFeData& dados) {
    ChecarServidores();
    return {dados, GetBrax(), DiretorioLogErro()};
}

TkzrNFEInterface TkzrNFe::PrepararServico(bool atualizarServidores) {
    // Must precede the snapshot, which takes the server list from the file that this refreshes.
    if (atualizarServidores) UpdateIniServidores();
    AtualizarNFeData();
    CarregarCertificado();
    return GetInterfaceVersao(dados_);
}

}  // namespace kzr
