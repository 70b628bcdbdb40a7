// The request and response logs.

#include "nfe/custom_nfe.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kzr {
namespace {

constexpr std::string_view kSemDiretorio = "Diretório de log não pode ser criado ou está vazio: %s";

/// By the kind that `ListarLogs` takes. The kind after the last takes the filter as the whole mask.
constexpr std::string_view kMascaras[] = {
    "*.xml",         "*-nfe.xml",     "*-env-lot.xml", "*-rec.xml",     "*-ped-rec.xml",
    "*-pro-rec.xml", "*-den.xml",     "*-ped-can.xml", "*-can.xml",     "*-ped-inu.xml",
    "*-inu.xml",     "*-ped-sit.xml", "*-sit.xml",     "*-ped-sta.xml", "*-sta.xml",
};

}  // namespace

void TkzrCustomNFe::SalvarLog(std::string_view conteudo, std::string_view tipo, std::string_view id,
                              std::string_view nome) {
    if (!SalvarLogsEmDisco) return;
    const auto diretorio = DiretorioLog();
    if (!CriarDiretorios(diretorio)) Falhar<EkzrLogException>(kSemDiretorio, diretorio);
    GetGovUtils().SalvarLog(conteudo, tipo, id, nome, diretorio);
}

void TkzrCustomNFe::ArquivarResposta(std::string_view resposta, std::string_view tipo, std::string_view id,
                                     const std::function<void()>& depois, std::string_view nome) {
    if (!SalvarLogsEmDisco) return;
    SemPerderResposta(DiretorioLogErro(), kLogErroNFe, [&] { SalvarLog(resposta, tipo, id, nome); });
    // What follows works from the answer in memory: a log that could not be written, on a full disk say, stops it not.
    if (depois) SemPerderResposta(DiretorioLogErro(), kLogErroNFe, depois);
}

std::vector<std::string> TkzrCustomNFe::ListarLogs(int32_t tipo, std::string_view filtro) {
    RegistrarTelemetria("ListarLogs");
    const auto diretorio = DiretorioLog();
    if (!CriarDiretorios(diretorio)) Falhar<EkzrNFeLogException>(kSemDiretorio, diretorio);
    if (tipo == std::ssize(kMascaras)) return ListarDiretorio(diretorio, filtro);
    // Any other kind, 271 as much as 99 or -1, lists every log: cutting it to a byte would make some kinds a mask.
    const auto mascara = kMascaras[tipo > 0 && tipo < std::ssize(kMascaras) ? tipo : 0];
    return ListarDiretorio(diretorio, EmBranco(filtro) ? mascara : Concatenar("*", filtro, mascara));
}

std::string TkzrCustomNFe::LerLog(std::string_view arquivo) {
    return Operacao("LerLog", [&] {
        if (!ArquivoExiste(arquivo))
            Falhar<EkzrNFeCheckParams>("Arquivo de log %s não encontrado.", Citar(CaminhoCompleto(arquivo)));
        return LerArquivo(arquivo);
    });
}

}  // namespace kzr
