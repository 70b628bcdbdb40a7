// The smaller operations of TkzrNFe.

#include "foundation/access_key.h"
#include "foundation/codes.h"
#include "foundation/toolbox.h"
#include "nfe/nfe.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/text.h"

namespace kzr {
namespace {

constexpr std::string_view kAtualizador = "http://127.0.0.1:3210";
/// The updater answers when it has finished, and may be waiting for its user; a host that cannot wait so long says how
/// long it can.
constexpr int kTimeOutDoAtualizador = 1'000'000'000;

}  // namespace

int TkzrNFe::ObterCodigoUF(std::string_view uf) {
    return Operacao("ObterCodigoUF", [&] {
        const auto codigo = kzr::CodigoUF(uf);
        if (codigo.empty() || IguaisSemCaixa(uf, "AN")) Falhar("UF %s não encontrada.", Citar(uf));
        return StrToInt(codigo);
    });
}

std::string TkzrNFe::CalculaChaveNFe(std::string_view emissao, std::string_view cUF, std::string_view documento,
                                     std::string_view mod, std::string_view serie, std::string_view nNF,
                                     std::string_view cNF, std::string_view tpEmis) {
    RegistrarTelemetria("CalculaChaveNFe");
    return ContarFalha("CalculaChaveNFE", [&] {
        if (VersaoManual() <= vm30)
            return MontarChaveNFeAntiga(emissao, cUF, documento, mod, serie, nNF, cNF, DiretorioLogErro());
        return MontarChaveNFe(emissao, cUF, documento, mod, serie, nNF, tpEmis, cNF, DiretorioLogErro());
    });
}

bool TkzrNFe::AtualizarVersao(std::string_view versao, uint8_t opcoes) {
    return Operacao("AtualizarVersao", [&] {
        using Erro = EkzrNFeAutoUpdaterException;
        if (EmBranco(versao)) Falhar<Erro>("Favor preencher o parâmetro aVersao");
        if (!IPv4Valido(versao)) Falhar<Erro>("Parâmetro aVersao com valor inválido.");
        const auto lista = ArquivoServidores();
        if (!ArquivoExiste(lista)) {
            Falhar<Erro>("Caminho do arquivo de servidor de %s inválido. %s",
                         Ambiente == akProducao ? "Produção" : "Homologação", lista);
        }
        if (!DiretorioExiste(DiretorioEsquemas()))
            Falhar<Erro>("Caminho da pasta Esquemas inválido. %s", DiretorioEsquemas());
        if (!DiretorioExiste(DiretorioTemplates()))
            Falhar<Erro>("Caminho da pasta Templates inválido. %s", DiretorioTemplates());

        const std::pair<std::string_view, std::string_view> valores[] = {
            {"pastaEsquemas", diretorioEsquemas_},        {"pastaTemplates", diretorioTemplates_},
            {"pastaInis", ExtrairDiretorio(lista)},       {"reiniciarAplicacao", opcoes & 1 ? "1" : "0"},
            {"naoAtualizarRTMs", opcoes & 2 ? "1" : "0"}, {"naoMostrarProgresso", opcoes & 4 ? "1" : "0"},
        };
        std::string parametros;
        for (const auto& [nome, valor] : valores) {
            if (!valor.empty()) parametros += Concatenar(nome, "=", valor, kCrLf);
        }
        return !GetBrax()
                    .RequisicaoHttp(versao, "NFE", parametros, "GET", kAtualizador,
                                    ajustes::TimeOutDoAtualizador().value_or(kTimeOutDoAtualizador), IdDoProcesso())
                    .empty();
    });
}

void TkzrNFe::RecusarObsoleto(std::string_view operacao, std::string_view substituta) {
    RegistrarTelemetria(operacao);
    RegistrarErroTelemetria(operacao, "EkzrNFeDeprecatedException");
    Falhar<EkzrNFeDeprecatedException>("O método %s está obsoleto.%s%s", operacao,
                                       substituta.empty() ? "" : " Utilize: ", substituta);
}

}  // namespace kzr
