// The correction letter (CC-e): its event, its printed form and its e-mail.

#include "events/distribution.h"
#include "events/event_component.h"
#include "foundation/toolbox.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kzr {

// Checks the data and returns the event's XML without sending it; `EnviarCCe` does the sending.
// Works on its own copy of the data, so the default zone doesn't reach the caller's.
std::string TkzrNFeEventos::MontarXmlCCe(TDadosEvento dados, std::string_view xCorrecao) const {
    dados = ComFusoPadrao(std::move(dados));
    const auto checar = Checagem();
    checar.ValidarChaveNFe(dados.chNFe);
    checar.Orgao(dados.cOrgao);
    // The document checked is the component's own, which also goes into the event as its author.
    checar.ValidarCNPJCPF(CNPJ);
    checar.ChecarParametro(xCorrecao.empty(), "Favor preencher o Texto de Correção");
    checar.ChecarParametro(Comprimento(xCorrecao) < 15, "O Texto de Correção deve ter no mínimo 15 Caracteres");
    checar.Sequencia(dados.nSeqEvento, kMaiorSequenciaCCe);
    checar.DataHora(dados.dhEvento);
    checar.Fuso(dados.FusoHorario);

    // The schema takes neither a line break, however the host writes it, nor the en dash that word processors put in.
    auto texto = Substituir(xCorrecao, "–", "-");
    // CR LF has to go first: "a", CR LF, "b" becomes "a b", while replacing LF and CR separately
    // would leave two spaces.
    for (const auto quebra : {kCrLf, std::string_view("\n"), std::string_view("\r")})
        texto = Substituir(texto, quebra, " ");
    return MontarEvento(kCCe, dados, CNPJ, {texto});
}

std::string TkzrNFeEventos::EnviarCCe(const TDadosEvento& dados, std::string_view xCorrecao) {
    return EnviarEvento(kCCe, dados, MontarXmlCCe(dados, xCorrecao));
}

TParametrosImpressao TkzrNFeEventos::ParametrosImpressaoCCe(std::string_view xml) const {
    // Printing, preview, editing and export all get their parameters here, so none of them reaches
    // the report component with an unregistered letter.
    Checagem().ChecarParametro(!VerificarEventoRegistrado(xml), "A CCe não está Autorizada.");
    const auto& cce = ImpressaoCCeSettings;
    const auto modeloPadrao = JuntarCaminho(RemoverPastaVersao(DiretorioTemplates), "cce/Impressao/ModeloCCe.rtm");
    TParametrosImpressao parametros;
    parametros.Definir("QtdeCopias", std::to_string(cce.QtdeCopias));
    parametros.Definir("ArquivoRtm", EmBranco(cce.ModeloRTM) ? modeloPadrao : cce.ModeloRTM);
    parametros.Definir("LogotipoEmitente", cce.LogotipoEmitente);
    parametros.Definir("LineDelimiter", cce.LineDelimiter);
    return parametros;
}

TkzrNFeDanfe& TkzrNFeEventos::DanfeCom(std::string_view xml, const TParametrosImpressao& parametros) {
    // `danfe_` is a single member shared by all these operations, and every call overwrites its
    // XML and parameters. Use the returned reference at once, before another call changes what it
    // holds.
    danfe_.XML = xml;
    danfe_.Params = parametros.Texto();
    return danfe_;
}

void TkzrNFeEventos::ImprimirCCe(std::string_view xml, std::string_view impressora) {
    auto parametros = ParametrosImpressaoCCe(xml);
    parametros.Definir("Impressora", impressora);
    DanfeCom(xml, parametros).Imprimir();
}

void TkzrNFeEventos::VisualizarCCe(std::string_view xml) { DanfeCom(xml, ParametrosImpressaoCCe(xml)).Visualizar(); }

void TkzrNFeEventos::EditarModeloCCe(std::string_view xml) { DanfeCom(xml, ParametrosImpressaoCCe(xml)).Editar(); }

void TkzrNFeEventos::ExportarCCe(std::string_view xml, std::string_view arquivo) {
    // Comes before the choice of a file, so the user isn't asked for a name when the letter is not
    // authorized.
    auto parametros = ParametrosImpressaoCCe(xml);
    const auto destino = arquivo.empty() ? EscolherArquivoPdf() : std::string(arquivo);
    // No name even after the dialog means that nothing is exported, and the method returns without
    // an exception.
    if (destino.empty()) return;
    // Other endings, such as ".pdf", leave the export format unset.
    if (destino.ends_with(".htm") || destino.ends_with(".html")) parametros.Definir("FormatoExportacao", "2");
    parametros.Definir("SalvarComo", destino);
    DanfeCom(xml, parametros).Exportar();
}

void TkzrNFeEventos::EnviarCCeDestinatario(std::string_view arquivo) {
    try {
        Checagem().ChecarParametro(arquivo.empty(), "É necessário informar o arquivo XML para Anexar no Email.");
        if (!ArquivoExiste(arquivo)) {
            throw EkzrEventoFileNotFoundException(Format("Arquivo: [%s] XML da CCe não foi encontrado", Citar(arquivo)),
                                                  DiretorioLogErro);
        }
        // Lives until the end of the `try` block, so the folder outlasts the sending of the PDF
        // inside it.
        const TDiretorioPrivado pasta(DiretorioTemporario);
        std::vector<std::string> anexos{std::string(arquivo)};
        if (AnexarDanfePDF) {
            const auto nome = ExtrairNomeArquivo(arquivo);
            // Cuts at the last dot only: "cce.v1.xml" gives "cce.v1.pdf". Without a dot, `rfind`
            // returns `npos` and the whole name is kept.
            const auto pdf = ArquivoNoDiretorio(pasta.Caminho(), Concatenar(nome.substr(0, nome.rfind('.')), ".pdf"));
            // The path is never empty, so no dialog opens. With this option on the letter must be
            // registered, because the export checks it.
            ExportarCCe(LerArquivo(arquivo), pdf);
            // The export returns nothing that tells whether it wrote the file, so its existence is
            // tested before it is attached.
            if (!ArquivoExiste(pdf)) {
                throw EkzrFileNotFoundException(Format("Arquivo não Encontrado: %s ", pdf), DiretorioLogErro);
            }
            anexos.push_back(pdf);
        }
        brax_.EmailSettings = EmailSettings;
        brax_.EnviarEmail(EmailSettings.EmailDestinatario, anexos);
    } catch (const std::exception& erro) {
        // The checks above throw inside the same `try`, so a missing file, too, reaches the caller
        // under this type and prefix, with the first message kept inside.
        throw EkzrNFeException(Concatenar("Erro ao enviar CCe ao destinatario: ", erro.what()), DiretorioLogErro);
    }
}

}  // namespace kzr
