// The proof of a delivery, the record of one that failed, and their cancellations.

#include "events/event_component.h"
#include "platform/files.h"
#include "platform/text.h"

namespace kzr {
namespace {

/// What the checks of the proof and of the failure differ in.
struct TRegrasEntrega {
    // Passed on to `TChecagemEvento::Orgao` as the test of the destination organ.
    bool (*Orgao)(int);
    // Inclusive.
    int MaiorSequencia;
    // Completes the message "Data/Hora %s inválida".
    std::string_view NomeDaData;
    // Completes the message about the protocol, which only the cancellations check.
    std::string_view NomeDoEvento;
};

constexpr TRegrasEntrega kRegrasComprovante{OrgaoValido, 20, "da entrega", "entrega"};
constexpr TRegrasEntrega kRegrasInsucesso{OrgaoSVRS, 99, "da tentativa de entrega", "insucesso na entrega"};

// The checks common to all four events, with the first failure deciding the message. `dataHora`
// may be blank here, because a blank text passes as a date; the two sending methods therefore
// require it afterwards.
void ValidarEntrega(const TChecagemEvento& checar, const TRegrasEntrega& regras, const TDadosEvento& dados,
                    const TAutorEvento& autor, std::string_view cnpj, std::string_view dataHora) {
    checar.ValidarChaveNFe(dados.chNFe);
    checar.Orgao(dados.cOrgao, regras.Orgao);
    checar.OrgaoAutor(autor.cOrgaoAutor);
    checar.Sequencia(dados.nSeqEvento, regras.MaiorSequencia);
    checar.DataHora(dados.dhEvento);
    checar.DataHora(dataHora, regras.NomeDaData);
    checar.Fuso(dados.FusoHorario);
    checar.ValidarCNPJCPF(cnpj);
}

void ValidarCancelamento(const TChecagemEvento& checar, const TRegrasEntrega& regras, const TDadosEvento& dados,
                         const TAutorEvento& autor, std::string_view cnpj, std::string_view nProtEvento) {
    // A cancellation has no delivery date of its own, and the empty text passes the date check.
    ValidarEntrega(checar, regras, dados, autor, cnpj, {});
    checar.VersaoAplicativo(autor.verAplic);
    checar.ProtocoloDoEvento(nProtEvento, regras.NomeDoEvento);
}

/// SHA-1 of the key and the image's Base64. A file is encoded as MIME does it, with CR LF after each full line.
std::string CalcularHashComprovante(std::string_view imagem, std::string_view chave) {
    // A text that names no existing file is taken to be the Base64 itself and is hashed right
    // after the key, with no line breaks added.
    if (!ArquivoExiste(imagem)) return TkzrGovUtils::CalcularHashCSRT(Concatenar(chave, imagem));
    constexpr size_t kLinha = 76;
    const auto base64 = TkzrGovUtils::CodificarBase64(LerBytes(imagem));
    std::string conteudo(chave);
    for (size_t i = 0; i < base64.size(); i += kLinha) {
        conteudo.append(base64, i, kLinha);
        // Only a full line gets the break. With 100 characters, the first 76 are followed by CR LF
        // and the remaining 24 by nothing; with 152, both lines end in CR LF.
        if (i + kLinha <= base64.size()) conteudo += kCrLf;
    }
    return TkzrGovUtils::CalcularHashCSRT(conteudo);
}

/// The hash is dated with the event, so the clock is read once for both.
std::string FixarDataHora(TDadosEvento& dados) {
    // Changes the caller's data. From here on the date is a filled text in the XML's form, which
    // `DataHoraNoFuso` returns unchanged, so later formatting can't read the clock again.
    dados.dhEvento = DataHoraNoFuso(dados.dhEvento, dados.FusoHorario);
    return dados.dhEvento + dados.FusoHorario;
}

}  // namespace

std::string TkzrNFeEventos::EnviarComprovanteEntrega(TDadosEvento dados, const TAutorEvento& autor,
                                                     const TEntrega& entrega, const TRecebedor& recebedor) {
    // Must precede the checks, which refuse a blank zone, and the formatting, which appends the
    // zone as it stands.
    dados = ComFusoPadrao(std::move(dados));
    const auto checar = Checagem();
    ValidarEntrega(checar, kRegrasComprovante, dados, autor, CNPJ, entrega.DataHora);
    // Without this, a blank delivery date would pass the checks above and `FormatarDataHora` would
    // write the current time in its place.
    checar.Preenchido(entrega.DataHora, "Favor preencher a Data da Entrega do Comprovante.");
    checar.Preenchido(recebedor.nDoc,
                      "Favor preencher o Documento de Identificação do assinante do comprovante de entrega.");
    checar.Tamanho(recebedor.nDoc, 2, 20, "Documento de Identificação do assinante");
    checar.Preenchido(recebedor.xNome, "Favor preencher o nome do assinante do comprovante de entrega.");
    checar.Tamanho(recebedor.xNome, 2, 60, "Nome do assinante");
    checar.VersaoAplicativo(autor.verAplic);
    checar.Preenchido(entrega.ImagemComprovante,
                      "Favor preencher o caminho da imagem capturada do comprovante de entrega.");

    // Runs after all the checks, so the image isn't read for data that are refused.
    const auto hash =
        Montagem(kComprovanteEntrega, [&] { return CalcularHashComprovante(entrega.ImagemComprovante, dados.chNFe); });
    // A statement of its own because it modifies `dados`, which goes into the next call; the order
    // in which a call's arguments are evaluated is not fixed.
    const auto dhHash = FixarDataHora(dados);
    // The values carry no names, so their order has to match what the event family expects.
    return MontarEEnviar(
        kComprovanteEntrega, dados,
        {autor.cOrgaoAutor, ComprovanteEntregaCodigoToStr(autor.tpAutor), autor.verAplic,
         FormatarDataHora(entrega.DataHora, dados.FusoHorario), recebedor.nDoc, recebedor.xNome,
         ElementoOpcional("latGPS", entrega.latGPS), ElementoOpcional("longGPS", entrega.longGPS), hash, dhHash});
}

std::string TkzrNFeEventos::CancelarComprovanteEntrega(TDadosEvento dados, const TAutorEvento& autor,
                                                       std::string_view nProtEvento) {
    dados = ComFusoPadrao(std::move(dados));
    // Applies the rules of the proof itself, sequence limit of 20 included, plus the application
    // version and a protocol of 15 characters.
    ValidarCancelamento(Checagem(), kRegrasComprovante, dados, autor, CNPJ, nProtEvento);
    return MontarEEnviar(
        kCancelamentoComprovanteEntrega, dados,
        {autor.cOrgaoAutor, ComprovanteEntregaCodigoToStr(autor.tpAutor), autor.verAplic, nProtEvento});
}

std::string TkzrNFeEventos::EnviarInsucessoEntrega(TDadosEvento dados, const TAutorEvento& autor,
                                                   const TEntrega& tentativa, const TInsucesso& insucesso) {
    dados = ComFusoPadrao(std::move(dados));
    const auto checar = Checagem();
    ValidarEntrega(checar, kRegrasInsucesso, dados, autor, CNPJ, tentativa.DataHora);
    // Stops a blank date from turning into the current time, as in the proof of delivery.
    checar.Preenchido(tentativa.DataHora, "Favor preencher a Data da tentativa de entrega.");
    checar.VersaoAplicativo(autor.verAplic);
    checar.Preenchido(tentativa.ImagemComprovante,
                      "Favor preencher o caminho da imagem capturada da tentativa de entrega.");

    const auto hash =
        Montagem(kInsucessoEntrega, [&] { return CalcularHashComprovante(tentativa.ImagemComprovante, dados.chNFe); });
    // Comes before the event is put together, so that the hash and the event bear the same
    // instant.
    const auto dhHash = FixarDataHora(dados);
    return MontarEEnviar(
        kInsucessoEntrega, dados,
        {autor.cOrgaoAutor, autor.verAplic, FormatarDataHora(tentativa.DataHora, dados.FusoHorario),
         ElementoOpcional("nTentativa", insucesso.nTentativa), MotivoInsucessoToStr(insucesso.tpMotivo),
         ElementoOpcional("xJustMotivo", insucesso.xJustMotivo), ElementoOpcional("latGPS", tentativa.latGPS),
         ElementoOpcional("longGPS", tentativa.longGPS), hash, dhHash});
}

std::string TkzrNFeEventos::CancelarInsucessoEntrega(TDadosEvento dados, const TAutorEvento& autor,
                                                     std::string_view nProtEvento) {
    dados = ComFusoPadrao(std::move(dados));
    // Here the organ must be 92 and the sequence may go up to 99, as for the failure being
    // cancelled.
    ValidarCancelamento(Checagem(), kRegrasInsucesso, dados, autor, CNPJ, nProtEvento);
    return MontarEEnviar(kCancelamentoInsucessoEntrega, dados, {autor.cOrgaoAutor, autor.verAplic, nProtEvento});
}

}  // namespace kzr
