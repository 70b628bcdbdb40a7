/*
 * Checks the data that the event families share and brings their dates and zones to the form of
 * the XML. `TChecagemEvento` stops at the first failed check by raising an exception that carries
 * the error log directory. The date functions build on one mask comparison and on the zone parser.
 * Callers apply `ComFusoPadrao` first, then validate, and only then format, because formatting
 * replaces a text it can't read with the current time.
 */
#include "events/checks.h"

#include <algorithm>
#include <optional>

#include "brax/gov_utils.h"
#include "foundation/access_key.h"
#include "foundation/codes.h"
#include "foundation/exceptions.h"
#include "platform/clock.h"
#include "platform/text.h"

namespace kzr {
namespace {

constexpr std::string_view kFusoInvalido = "Fuso Horario do evento inválido, o valor deve ser no formato -HH:MM";
constexpr std::string_view kMascaraDataHora = "####-##-##T##:##:##";

/// A '#' takes a digit; any other character, only itself.
bool ConfereMascara(std::string_view texto, std::string_view mascara) {
    // `equal` also compares the lengths, so a text that is longer or shorter than the mask fails.
    return std::ranges::equal(texto, mascara, [](char c, char m) { return m == '#' ? EhDigito(c) : c == m; });
}

/// How far the zone is ahead of UTC; nothing for a text that is no zone of this world, which lie between -12:00 and
/// +14:00.
std::optional<int> MinutosDoFuso(std::string_view fuso) {
    // Past this point the text has exactly six characters, which makes the fixed positions below
    // valid.
    if (!ConfereMascara(fuso, "-##:##") && !ConfereMascara(fuso, "+##:##")) return std::nullopt;
    constexpr int kMaiorFusoEmMinutos = 14 * 60;
    const int minutosDaHora = StrToInt(fuso.substr(4, 2));
    const int minutos = StrToInt(fuso.substr(1, 2)) * 60 + minutosDaHora;
    // The minutes need a test of their own: "+05:75" adds up to 375, well under the limit of 840.
    // "+05:30" gives 330 and "-03:00" gives -180.
    if (minutosDaHora >= 60 || minutos > kMaiorFusoEmMinutos) return std::nullopt;
    return fuso.starts_with('-') ? -minutos : minutos;
}

}  // namespace

bool ValidarFusoHorario(std::string_view fuso) { return MinutosDoFuso(fuso).has_value(); }

bool ValidarDataHora(std::string_view texto) {
    texto = Trim(texto);
    if (texto.empty()) return true;
    // The form alone would let 30 February or 25 o'clock through to the authority.
    if (ConfereMascara(texto, kMascaraDataHora)) return LerDataHora(texto).has_value();
    // A zone in the text would give way to the event's, and the instant would change.
    const bool comFuso = texto.find_first_of("+-Z", texto.find(':')) != texto.npos;
    // The search for a zone starts at the first colon, so the hyphens of the date don't count as
    // one. "2024-05-10T10:00:00-03:00" is refused for its last hyphen. Without a colon the search
    // starts at `npos` and finds nothing.
    return !comFuso && LerDataHora(texto);
}

std::string DataHoraNoFuso(std::string_view texto, std::string_view fuso) {
    texto = Trim(texto);
    // A text already in this form is returned unchanged: the zone never shifts a given time, it
    // only matters for the current one.
    if (ConfereMascara(texto, kMascaraDataHora)) return std::string(texto);
    if (const auto lida = LerDataHora(texto)) return FormatDateTime("yyyy-mm-ddThh:nn:ss", *lida);
    // The machine's own clock may run in UTC, as servers' do, or in any other zone: the authority takes the time as
    // the instant that it names in the zone written after it.
    const auto minutos = MinutosDoFuso(fuso);
    // An unusable zone falls back to the machine's local time rather than raising, so the zone has
    // to be validated before.
    if (!minutos) return FormatDateTime("yyyy-mm-ddThh:nn:ss", Agora());
    return FormatDateTime("yyyy-mm-ddThh:nn:ss", AgoraNoFuso(std::chrono::minutes(*minutos)));
}

std::string FormatarDataHora(std::string_view texto, std::string_view fuso) {
    // The zone is appended exactly as given, so it must already be trimmed, as `ComFusoPadrao`
    // leaves it.
    return Concatenar(DataHoraNoFuso(texto, fuso), fuso);
}

TDadosEvento ComFusoPadrao(TDadosEvento dados) {
    // A zone that is filled but malformed is kept, for the later check to reject.
    dados.FusoHorario = std::string(EmBranco(dados.FusoHorario) ? kFusoPadrao : Trim(dados.FusoHorario));
    return dados;
}

bool OrgaoValido(int codigo) {
    const auto texto = std::to_string(codigo);
    return codigo == 90 || std::ranges::any_of(kCodigosUF, [&](const auto& uf) { return uf.Codigo == texto; });
}

void TChecagemEvento::ChecarParametro(bool falhou, std::string_view mensagem) const {
    // The condition and the message are both evaluated before the call, even when the check
    // passes. A condition that depends on an earlier check therefore belongs in a separate, later
    // call.
    if (falhou) throw EkzrEventoCheckParams(mensagem, DiretorioLogErro);
}

void TChecagemEvento::Preenchido(std::string_view texto, std::string_view mensagem) const {
    ChecarParametro(EmBranco(texto), mensagem);
}

void TChecagemEvento::Tamanho(std::string_view texto, size_t minimo, size_t maximo, std::string_view campo) const {
    const size_t tamanho = Comprimento(texto);
    ChecarParametro(tamanho < minimo || tamanho > maximo,
                    Format("O Tamanho do campo %s deve ser de %d a %d.", campo, minimo, maximo));
}

void TChecagemEvento::ValidarChaveNFe(std::string_view chave) const {
    Preenchido(chave, "Chave da NF-e está vazia.");
    // Runs from the general to the specific, so that an empty or short key gets its own message
    // instead of the one about the format.
    ChecarParametro(Comprimento(chave) != kTamanhoChave, "Chave da NF-e deve conter exatamente 44 dígitos.");
    ChecarParametro(!ChaveValida(chave), "Chave da NF-e não está em um formato válido.");
}

void TChecagemEvento::ValidarCNPJCPF(std::string_view documento) const {
    Preenchido(documento, "Favor preencher CNPJ ou CPF.");
    const size_t tamanho = Comprimento(documento);
    // Each validator runs only for its own length. A document of 12 characters skips both and
    // fails at the last check.
    ChecarParametro(tamanho == 11 && !TkzrGovUtils::ValidarCPF(documento), "CPF não está em um formato válido.");
    ChecarParametro(tamanho == 14 && !TkzrGovUtils::ValidarCNPJ(documento), "CNPJ não está em um formato válido.");
    ChecarParametro(tamanho != 11 && tamanho != 14, "CNPJ deve conter 14 dígitos ou 11 dígitos quando for CPF.");
}

void TChecagemEvento::Orgao(std::string_view codigo, bool (*aceito)(int), std::string_view nome) const {
    ChecarParametro(codigo.empty(), Format("Favor Preencher %s.", nome));
    ChecarParametro(Comprimento(codigo) != 2, Format("Código do %s deve conter exatamente 2 dígitos", nome));
    // `aceito` decides which organs the event may go to: "90" passes with the default
    // `OrgaoValido` but fails with `OrgaoSVRS`, which takes only 92.
    ChecarParametro(!aceito(StrToInt(codigo)), Format("Código do %s incorreto.", nome));
}

void TChecagemEvento::Sequencia(int sequencia, int maxima) const {
    ChecarParametro(sequencia < 1 || sequencia > maxima, Format("Sequência mínima de 1 e máxima de %d.", maxima));
}

void TChecagemEvento::DataHora(std::string_view texto, std::string_view deQue) const {
    // A blank text passes here, since `ValidarDataHora` accepts it; a caller that needs the date
    // must also call `Preenchido`.
    ChecarParametro(!ValidarDataHora(texto), Format("Data/Hora %s inválida", deQue));
}

void TChecagemEvento::Fuso(std::string_view fuso) const { ChecarParametro(!ValidarFusoHorario(fuso), kFusoInvalido); }

void TChecagemEvento::ProtocoloDoEvento(std::string_view nProtEvento, std::string_view evento) const {
    ChecarParametro(
        Comprimento(nProtEvento) != 15,
        Format("O Tamanho do campo Protocolo de autorização do evento de %s deve conter exatamente 15 dígitos.",
               evento));
}

void TChecagemEvento::ValidarDataHoraEvento(const TDadosEvento& dados) const {
    // A blank zone fails, whereas a blank date passes and stands for the current time.
    if (!ValidarFusoHorario(dados.FusoHorario)) {
        throw EkzrNFeEventosFusoHorarioInvalidException(kFusoInvalido, DiretorioLogErro);
    }
    if (!ValidarDataHora(dados.dhEvento)) {
        throw EkzrNFeEventosDataHoraInvalidException("Data/Hora do evento inválida", DiretorioLogErro);
    }
    ValidarChaveNFe(dados.chNFe);
}

}  // namespace kzr
