/*
 * Turns the e-mail settings, a recipient list and attachment paths into a complete MIME message
 * with its envelope addresses. The address fields are parsed and checked first, so a bad one
 * raises before an attachment is read. Text bound for a header is refused if it holds a line
 * break, and encoded if it is not plain ASCII. The body and the attachments become Base64 parts,
 * wrapped in a multipart only when there are attachments.
 */
#include "brax/mail/message.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "brax/crypto/digest.h"
#include "brax/error.h"
#include "brax/net/http.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kzr {
namespace {

/// Every part is in Base64, which has no "_".
constexpr std::string_view kFronteira = "=_kzrnfe";

// The first mask that matches wins, so "*" must stay last; it also ensures that the search in
// `ParteDoAnexo` finds an entry, which is used without a test.
constexpr std::pair<std::string_view, std::string_view> kTiposDeAnexo[] = {
    {"*.xml", "application/xml"}, {"*.pdf", "application/pdf"}, {"*.zip", "application/zip"},
    {"*.png", "image/png"},       {"*.jpg", "image/jpeg"},      {"*", "application/octet-stream"},
};

// `nome` is held without quotes or escapes, and is empty when the address stood alone.
struct TCaixaPostal {
    std::string nome;
    std::string endereco;
};

// Bytes of a multi-byte UTF-8 character fall outside this range whether `char` is signed or not.
bool EhAsciiVisivel(char c) { return c >= ' ' && c <= '~'; }

/// Whether a text can stand in a header as it is, also between quotes.
bool EhSimples(std::string_view texto) {
    // A quote or a backslash would upset the quoted string around the text, and "=?" could be read
    // as the start of an encoded word.
    return texto.size() <= 200 && std::ranges::all_of(texto, EhAsciiVisivel) &&
           texto.find_first_of("\"\\") == texto.npos && !Contem(texto, "=?");
}

// In a header, a line break would end the field and turn the rest of the text into headers of its
// own.
void ExigirUmaLinha(std::string_view texto, std::string_view campo) {
    if (texto.find_first_of("\r\n") != texto.npos) {
        throw EkzrBraxError(Format("O campo %s do e-mail não pode conter quebra de linha", campo));
    }
}

[[noreturn]] void EnderecoInvalido(std::string_view campo, std::string_view texto, std::string_view motivo = {}) {
    throw EkzrBraxError(Format("O campo %s do e-mail tem um endereço inválido: %s%s", campo, Trim(texto), motivo));
}

void ExigirEndereco(std::string_view endereco, std::string_view campo, std::string_view texto) {
    // `MontarEmail` cuts the domain at the "@", so there must be one. The address goes into
    // headers unquoted, hence no separators or brackets. An empty "<>" fails here too, as it has
    // no "@".
    if (Contar(endereco, "@") != 1 || endereco.starts_with('@') || endereco.ends_with('@') || !EhSimples(endereco) ||
        endereco.find_first_of(" <>(),;:") != endereco.npos) {
        EnderecoInvalido(campo, texto);
    }
}

/// A list of RFC 5322 mailboxes, each an address alone or a display name before an address in angle brackets. The name
/// is words and quoted strings, whose quoted-pairs stand for the character after the backslash, so a comma or an
/// address inside quotes belongs to the name. Groups and comments, which no sender of invoices needs, are refused, as
/// is anything after the closing bracket. ";" separates mailboxes as "," does.
class TLeitorDeCaixas {
public:
    TLeitorDeCaixas(std::string_view lista, std::string_view campo) : lista_(lista), campo_(campo) {}

    std::vector<TCaixaPostal> Ler() {
        std::vector<TCaixaPostal> caixas;
        while (i_ < lista_.size()) {
            const size_t inicio = i_;
            auto caixa = LerCaixa();
            const auto texto = lista_.substr(inicio, i_ - inicio);
            if (i_ < lista_.size()) ++i_;  // the separator
            if (EmBranco(texto)) continue;
            ExigirEndereco(caixa.endereco, campo_, texto);
            caixas.push_back(std::move(caixa));
        }
        return caixas;
    }

private:
    // The characters that end a bare word. "@" and "." are not among them, so an address is read
    // as one word.
    static constexpr std::string_view kEspeciais = "()<>:;,\\\"";

    /// Up to the separator that ends it, or the end of the list.
    TCaixaPostal LerCaixa() {
        const size_t inicio = i_;
        std::vector<std::string> palavras;
        // A quoted string can only be part of a name, so one with no address in brackets after it
        // is refused.
        bool citado = false;
        for (;;) {
            PularEspacos();
            if (Fim()) break;
            const char c = lista_[i_];
            if (c == '"') {
                palavras.push_back(LerCitacao(inicio));
                citado = true;
            } else if (c == '<') {
                auto endereco = LerAngulo(inicio);
                PularEspacos();
                if (!Fim()) Recusar(inicio, "");
                return {JuntarStrings(" ", palavras), std::move(endereco)};
            } else if (c == '(') {
                Recusar(inicio, " (comentários não são aceitos)");
            } else if (c == ':') {
                Recusar(inicio, " (grupos não são aceitos)");
            } else if (EhDaPalavra(c)) {
                const size_t comeco = i_;
                while (i_ < lista_.size() && EhDaPalavra(lista_[i_])) ++i_;
                palavras.emplace_back(lista_.substr(comeco, i_ - comeco));
            } else {
                // What comes here is a stray ")", ">" or backslash, or white space other than a
                // space or tab.
                Recusar(inicio, "");
            }
        }
        // Nothing but blanks before the separator: `Ler` drops the item.
        if (palavras.empty() && !citado) return {};
        // With no brackets, the mailbox is the address alone.
        if (citado || palavras.size() != 1) Recusar(inicio, "");
        return {"", std::move(palavras[0])};
    }

    // Starts on the opening quote and leaves `i_` just after the closing one.
    std::string LerCitacao(size_t inicio) {
        std::string conteudo;
        for (++i_; i_ < lista_.size() && lista_[i_] != '"'; ++i_) {
            // A backslash takes the next character as it is, even a quote. If it ends the list,
            // leaving here keeps `i_` at the end, where the test below reports the open quote.
            if (lista_[i_] == '\\' && ++i_ == lista_.size()) break;
            conteudo += lista_[i_];
        }
        if (i_ == lista_.size()) Recusar(inicio, " (falta fechar as aspas)");
        ++i_;
        return conteudo;
    }

    std::string LerAngulo(size_t inicio) {
        const size_t fim = lista_.find('>', i_);
        if (fim == lista_.npos) Recusar(inicio, "");
        std::string endereco(Trim(lista_.substr(i_ + 1, fim - i_ - 1)));
        i_ = fim + 1;
        return endereco;
    }

    static bool EhDaPalavra(char c) { return !EhBranco(c) && kEspeciais.find(c) == kEspeciais.npos; }
    bool Fim() const { return i_ >= lista_.size() || lista_[i_] == ',' || lista_[i_] == ';'; }
    void PularEspacos() {
        while (i_ < lista_.size() && (lista_[i_] == ' ' || lista_[i_] == '\t')) ++i_;
    }
    [[noreturn]] void Recusar(size_t inicio, std::string_view motivo) const {
        // Searching from `i_` rather than `inicio` keeps a comma inside a quoted name already read
        // from cutting short the text shown.
        const size_t fim = lista_.find_first_of(",;", i_);
        EnderecoInvalido(campo_, lista_.substr(inicio, fim == lista_.npos ? lista_.npos : fim - inicio), motivo);
    }

    std::string_view lista_;
    std::string_view campo_;
    // The next character to read, shared by all the readers; it never passes the end of the list.
    size_t i_ = 0;
};

std::vector<TCaixaPostal> LerCaixas(std::string_view lista, std::string_view campo) {
    // Done before parsing, as a quoted name would otherwise take in a line break.
    ExigirUmaLinha(lista, campo);
    return TLeitorDeCaixas(lista, campo).Ler();
}

/// RFC 2047: words of whole characters, short enough for a line each.
std::string CodificarPalavras(std::string_view texto) {
    std::vector<std::string> palavras;
    while (!texto.empty()) {
        auto resto = texto;
        while (!resto.empty() && texto.size() - resto.size() < 36) TirarCaractere(resto);
        // Characters are added until there are 36 bytes, so a UTF-8 character of four may take the
        // word to 39. Those give 52 Base64 characters, 64 with the markers, within the 75 that RFC
        // 2047 allows.
        palavras.push_back("=?UTF-8?B?" + CodificarBase64(texto.substr(0, texto.size() - resto.size())) + "?=");
        texto = resto;
    }
    // A reader drops the white space between neighbouring encoded words, so the fold adds nothing
    // to the text.
    return JuntarStrings("\r\n ", palavras);
}

std::string CabecalhoDeCaixas(std::string_view cabecalho, const std::vector<TCaixaPostal>& caixas) {
    std::vector<std::string> itens;
    for (const auto& [nome, endereco] : caixas) {
        // An encoded word is not decoded inside quotes, so it stands bare.
        const auto exibido = EhSimples(nome) ? '"' + nome + '"' : CodificarPalavras(nome);
        itens.push_back(nome.empty() ? endereco : Concatenar(exibido, " <", endereco, ">"));
    }
    // With no mailboxes the whole header is left out. Otherwise each goes on a line of its own,
    // and the leading space marks it as a continuation.
    return itens.empty() ? "" : Concatenar(cabecalho, ": ", JuntarStrings(",\r\n ", itens), kCrLf);
}

std::string DataDoEnvio() {
    constexpr std::string_view kMeses = "JanFebMarAprMayJunJulAugSepOctNovDec";
    // The day is taken after the shift: 21:30 at three hours behind UTC is 00:30 of the next day.
    const TDataHora utc = Agora() - FusoLocal();
    const std::chrono::year_month_day data(std::chrono::floor<std::chrono::days>(utc));
    // Month names are English whatever the locale. March starts at (3 - 1) * 3 = 6, which gives
    // "Mar".
    return Format("%s %s %s +0000", FormatDateTime("dd", utc), kMeses.substr((unsigned{data.month()} - 1) * 3, 3),
                  FormatDateTime("yyyy hh:nn:ss", utc));
}

std::string Parte(std::string_view cabecalhos, std::string_view bytes) {
    // 57 bytes make 76 Base64 characters, the longest line MIME allows. As a multiple of 3, it
    // leaves padding to the last line alone.
    constexpr size_t kBytesPorLinha = 57;
    auto parte = Concatenar(cabecalhos, "\r\nContent-Transfer-Encoding: base64\r\n\r\n");
    for (size_t i = 0; i < bytes.size(); i += kBytesPorLinha) {
        parte.append(CodificarBase64(bytes.substr(i, kBytesPorLinha))).append(kCrLf);
    }
    return parte;
}

std::string ParteDoAnexo(std::string_view caminho) {
    // Two paths run together at a line break, never a file a host means to send.
    if (TemControle(caminho)) {
        std::string exibido(caminho);
        // The byte is taken as unsigned, or those of accented letters could count as negative and
        // be replaced too.
        std::ranges::replace_if(
            exibido, [](unsigned char c) { return c < ' ' || c == 0x7F; }, '?');
        throw EkzrBraxError(Format("O anexo %s do e-mail tem um caractere de controle no nome", exibido));
    }
    const auto nome = ExtrairNomeArquivo(caminho);
    const auto* tipo =
        std::ranges::find_if(kTiposDeAnexo, [&](auto& t) { return ConfereMascaraArquivo(nome, t.first); });
    // A name that cannot stand between quotes uses the extended form, which states its charset and
    // needs no quotes.
    const auto parametro =
        EhSimples(nome) ? Concatenar("filename=\"", nome, "\"") : "filename*=UTF-8''" + CodificarUrl(nome);
    return Parte(Concatenar("Content-Type: ", tipo->second, "\r\nContent-Disposition: attachment;\r\n ", parametro),
                 LerBytes(caminho));
}

std::string Conteudo(const IEmailSettings& settings, const std::vector<std::string>& anexos) {
    auto corpo = Parte(Format("Content-Type: text/%s; charset=UTF-8", settings.ConteudoHtml ? "html" : "plain"),
                       ComLinhasCrLf(settings.Mensagem));
    // Alone, the text part is the message itself, and its headers continue those that
    // `MontarEmail` writes.
    if (anexos.empty()) return corpo;
    auto partes = fmt::format("Content-Type: multipart/mixed; boundary=\"{0}\"\r\n\r\n--{0}\r\n{1}", kFronteira, corpo);
    // The line break before a boundary belongs to the boundary, not to the part above it.
    for (const auto& anexo : anexos) partes += Concatenar("\r\n--", kFronteira, kCrLf, ParteDoAnexo(anexo));
    return partes += Concatenar("\r\n--", kFronteira, "--\r\n");
}

}  // namespace

TEmail MontarEmail(const IEmailSettings& settings, std::string_view destinatario,
                   const std::vector<std::string>& anexos) {
    // With no sender set, the login name must itself be an address.
    const auto de =
        LerCaixas(EmBranco(settings.EmailRemetente) ? settings.Usuario : settings.EmailRemetente, "EmailRemetente");
    const auto para = LerCaixas(destinatario, "EmailDestinatario");
    const auto copias = LerCaixas(settings.CC, "CC");
    const auto ocultas = LerCaixas(settings.CCo, "CCo");
    ExigirUmaLinha(settings.Assunto, "Assunto");
    if (de.size() != 1) throw EkzrBraxError("O campo EmailRemetente do e-mail deve ter um endereço");
    if (para.empty()) throw EkzrBraxError("O campo EmailDestinatario do e-mail está vazio");

    TEmail email{.Remetente = de[0].endereco};
    // The envelope takes all three lists. Hidden recipients appear only here, as no header is
    // written for them.
    for (const auto* caixas : {&para, &copias, &ocultas}) {
        for (const auto& caixa : *caixas) email.Destinatarios.push_back(caixa.endereco);
    }
    // `Conteudo` must come last: it brings the final headers and the blank line that ends them, so
    // a header added after it would land in the body. The Message-ID takes the sender's domain
    // from the "@" onwards.
    email.Texto =
        Concatenar("Date: ", DataDoEnvio(), kCrLf,                                                                 //
                   "Message-ID: <", NomeUnico(), email.Remetente.substr(email.Remetente.find('@')), ">", kCrLf,    //
                   CabecalhoDeCaixas("From", de), CabecalhoDeCaixas("To", para), CabecalhoDeCaixas("Cc", copias),  //
                   "Subject: ", EhSimples(settings.Assunto) ? settings.Assunto : CodificarPalavras(settings.Assunto),
                   kCrLf, "MIME-Version: 1.0", kCrLf, Conteudo(settings, anexos));
    return email;
}

}  // namespace kzr
