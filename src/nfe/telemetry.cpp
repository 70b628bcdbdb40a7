#include "nfe/telemetry.h"

#include <nlohmann/json.hpp>

#include "brax/net/http.h"
#include "nfe/custom_nfe.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/text.h"

namespace kzr {
namespace {

constexpr std::string_view kSecao = "DIAGNOSTIC";
/// An invoice is waiting behind the post.
constexpr int kTimeOut = 2000;

std::string EmJson(std::string_view texto) {
    return nlohmann::json(texto).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void EnviarLote(std::string_view endereco, std::string_view json) {
    if (json.empty()) return;
    if (endereco.ends_with('/')) endereco.remove_suffix(1);
    EnviarHttp(
        {.Url = Concatenar(endereco, "/v2/batch"), .Corpo = TkzrGovUtils::CodificarBase64(json), .TimeOut = kTimeOut});
}

}  // namespace

int SemanaDoMes(TDataHora data) {
    using namespace std::chrono;
    const year_month_day dia(floor<days>(data));
    const weekday primeiro(local_days(dia.year() / dia.month() / 1));
    return static_cast<int>((static_cast<unsigned>(dia.day()) + primeiro.c_encoding() + 6) / 7);
}

std::string TkzrTelemetria::NomeArquivoContador() const {
    const auto hoje = Agora();
    return JuntarCaminho(Diretorio, Format("%s-%d.ini", FormatDateTime("yyyy-mm", hoje), SemanaDoMes(hoje)));
}

void TkzrTelemetria::RegistrarUso(std::string_view contador) const {
    const auto atual = NomeArquivoContador();
    if (!Contar(contador, atual)) return;
    const auto endereco = ajustes::EnderecoTelemetria();
    if (endereco.empty()) return;
    for (const auto& arquivo : ListarDiretorio(Diretorio, "*.ini")) {
        if (arquivo == atual || !ArquivoExiste(arquivo)) continue;
        EnviarLote(endereco, MontarJson(TIniFile::Abrir(arquivo)));
        ApagarArquivo(arquivo);
    }
}

bool TkzrTelemetria::Contar(std::string_view contador, const std::string& arquivo) const {
    const TTravaDeArquivo trava(JuntarCaminho(Diretorio, ".lock"));
    auto contadores = TIniFile::Abrir(arquivo);
    const bool primeira = !contadores.TemSecoes();
    contadores.WriteInteger(kSecao, contador, int64_t{contadores.ReadInteger(kSecao, contador, 0)} + 1);
    contadores.UpdateFile({.duravel = false});
    return primeira;
}

std::string TkzrTelemetria::MontarJson(const TIniFile& contadores) const {
    std::vector<std::string> acoes;
    for (const auto& [nome, total] : contadores.ReadSection(kSecao)) {
        acoes.push_back(Format(R"({ "descricao":%s, "total":%d })", EmJson(nome), ParaInt64(total).value_or(0)));
    }
    if (acoes.empty()) return {};
    return Format(
        R"({"componente":"NFE","instalacao":%s,"versao":%s,"cnpjSoftwareHouse":%s,"cnpjEmitente":%s,"acoes":[%s]})",
        EmJson(Instalacao()), EmJson(Versao), EmJson(CnpjSoftwareHouse), EmJson(CnpjEmitente),
        JuntarStrings(",", acoes));
}

/// A name made up at the first post, which says nothing of the machine or its user.
std::string TkzrTelemetria::Instalacao() const {
    const auto arquivo = JuntarCaminho(Diretorio, "instalacao");
    if (!ArquivoExiste(arquivo)) SalvarArquivo(NomeUnico(), arquivo);
    return LerArquivo(arquivo);
}

bool TkzrCustomNFe::TelemetriaAtiva() const { return DiagnosticMode && !EmBranco(diretorioLog_); }

void TkzrCustomNFe::RegistrarTelemetria(std::string_view operacao) { ContarUso(operacao, ""); }

void TkzrCustomNFe::RegistrarErroTelemetria(std::string_view operacao, std::string_view classe) {
    ContarUso(Concatenar(operacao, ".", classe), "00000000000000");
}

void TkzrCustomNFe::ContarUso(std::string_view contador, std::string_view semCnpj) {
    if (!TelemetriaAtiva()) return;
    try {
        const auto cnpj = [&](std::string_view valor) { return valor.empty() ? semCnpj : valor; };
        const TkzrTelemetria telemetria{JuntarCaminho(DiretorioLog(), "diagnosticmode/nfe"), Versao,
                                        cnpj(CnpjSoftwareHouse), cnpj(CNPJ)};
        telemetria.RegistrarUso(contador);
    } catch (const std::exception& erro) {
        RegistrarErro("TkzrNFe", Format("Ocorreu um problema ao enviar dados para telemetria: %s", erro.what()),
                      DiretorioLogErro());
    }
}

}  // namespace kzr
