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

constexpr std::pair<std::string_view, std::string_view> kTiposDeAnexo[] = {
    {"*.xml", "application/xml"}, {"*.pdf", "application/pdf"}, {"*.zip", "application/zip"},
    {"*.png", "image/png"},       {"*.jpg", "image/jpeg"},      {"*", "application/octet-stream"},
};

struct TCaixaPostal {
    std::string nome;
    std::string endereco;
};

bool EhAsciiVisivel(char c) { return c >= ' ' && c <= '~'; }

/// Whether a text can stand in a header as it is, also between quotes.
bool EhSimples(std::string_view texto) {
    return texto.size() <= 200 && std::ranges::all_of(texto, EhAsciiVisivel) &&
           texto.find_first_of("\"\\") == texto.npos && !Contem(texto, "=?");
}

void ExigirUmaLinha(std::string_view texto, std::string_view campo) {
    if (texto.find_first_of("\r\n") != texto.npos) {
        throw EkzrBraxError(Format("O campo %s do e-mail não pode conter quebra de linha", campo));
    }
}

TCaixaPostal LerCaixa(std::string_view texto, std::string_view campo) {
    std::string_view nome;
    auto endereco = texto;
    if (const size_t abre = texto.rfind('<'); abre != texto.npos && texto.ends_with('>')) {
        nome = Trim(texto.substr(0, abre));
        endereco = Trim(texto.substr(abre + 1, texto.size() - abre - 2));
    }
    if (nome.size() > 1 && nome.starts_with('"') && nome.ends_with('"')) nome = nome.substr(1, nome.size() - 2);
    if (Contar(endereco, "@") != 1 || endereco.starts_with('@') || endereco.ends_with('@') || !EhSimples(endereco) ||
        endereco.find_first_of(" <>(),;:") != endereco.npos) {
        throw EkzrBraxError(Format("O campo %s do e-mail tem um endereço inválido: %s", campo, texto));
    }
    return {std::string(nome), std::string(endereco)};
}

std::vector<TCaixaPostal> LerCaixas(std::string_view lista, std::string_view campo) {
    ExigirUmaLinha(lista, campo);
    std::vector<TCaixaPostal> caixas;
    bool entreAspas = false;
    for (size_t inicio = 0, i = 0; i <= lista.size(); ++i) {
        if (i < lista.size()) {
            entreAspas ^= lista[i] == '"';
            if (entreAspas || (lista[i] != ',' && lista[i] != ';')) continue;
        }
        const auto item = Trim(lista.substr(inicio, i - inicio));
        if (!item.empty()) caixas.push_back(LerCaixa(item, campo));
        inicio = i + 1;
    }
    return caixas;
}

/// RFC 2047: words of whole characters, short enough for a line each.
std::string CodificarPalavras(std::string_view texto) {
    std::vector<std::string> palavras;
    while (!texto.empty()) {
        auto resto = texto;
        while (!resto.empty() && texto.size() - resto.size() < 36) TirarCaractere(resto);
        palavras.push_back("=?UTF-8?B?" + CodificarBase64(texto.substr(0, texto.size() - resto.size())) + "?=");
        texto = resto;
    }
    return JuntarStrings("\r\n ", palavras);
}

std::string CabecalhoDeCaixas(std::string_view cabecalho, const std::vector<TCaixaPostal>& caixas) {
    std::vector<std::string> itens;
    for (const auto& [nome, endereco] : caixas) {
        const auto exibido = EhSimples(nome) ? '"' + nome + '"' : CodificarPalavras(nome);
        itens.push_back(nome.empty() ? endereco : Concatenar(exibido, " <", endereco, ">"));
    }
    return itens.empty() ? "" : Concatenar(cabecalho, ": ", JuntarStrings(",\r\n ", itens), kCrLf);
}

std::string DataDoEnvio() {
    constexpr std::string_view kMeses = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const TDataHora utc = Agora() - FusoLocal();
    const std::chrono::year_month_day data(std::chrono::floor<std::chrono::days>(utc));
    return Format("%s %s %s +0000", FormatDateTime("dd", utc), kMeses.substr((unsigned{data.month()} - 1) * 3, 3),
                  FormatDateTime("yyyy hh:nn:ss", utc));
}

std::string Parte(std::string_view cabecalhos, std::string_view bytes) {
    constexpr size_t kBytesPorLinha = 57;
    auto parte = Concatenar(cabecalhos, "\r\nContent-Transfer-Encoding: base64\r\n\r\n");
    for (size_t i = 0; i < bytes.size(); i += kBytesPorLinha) {
        parte.append(CodificarBase64(bytes.substr(i, kBytesPorLinha))).append(kCrLf);
    }
    return parte;
}

std::string ParteDoAnexo(std::string_view caminho) {
    const auto nome = ExtrairNomeArquivo(caminho);
    const auto* tipo =
        std::ranges::find_if(kTiposDeAnexo, [&](auto& t) { return ConfereMascaraArquivo(nome, t.first); });
    const auto parametro =
        EhSimples(nome) ? Concatenar("filename=\"", nome, "\"") : "filename*=UTF-8''" + CodificarUrl(nome);
    return Parte(Concatenar("Content-Type: ", tipo->second, "\r\nContent-Disposition: attachment;\r\n ", parametro),
                 LerBytes(caminho));
}

std::string Conteudo(const IEmailSettings& settings, const std::vector<std::string_view>& anexos) {
    auto corpo = Parte(Format("Content-Type: text/%s; charset=UTF-8", settings.ConteudoHtml ? "html" : "plain"),
                       ComLinhasCrLf(settings.Mensagem));
    if (anexos.empty()) return corpo;
    auto partes = fmt::format("Content-Type: multipart/mixed; boundary=\"{0}\"\r\n\r\n--{0}\r\n{1}", kFronteira, corpo);
    for (const auto anexo : anexos) partes += Concatenar("\r\n--", kFronteira, kCrLf, ParteDoAnexo(anexo));
    return partes += Concatenar("\r\n--", kFronteira, "--\r\n");
}

}  // namespace

TEmail MontarEmail(const IEmailSettings& settings, std::string_view destinatario,
                   const std::vector<std::string_view>& anexos) {
    const auto de =
        LerCaixas(EmBranco(settings.EmailRemetente) ? settings.Usuario : settings.EmailRemetente, "EmailRemetente");
    const auto para = LerCaixas(destinatario, "EmailDestinatario");
    const auto copias = LerCaixas(settings.CC, "CC");
    const auto ocultas = LerCaixas(settings.CCo, "CCo");
    ExigirUmaLinha(settings.Assunto, "Assunto");
    if (de.size() != 1) throw EkzrBraxError("O campo EmailRemetente do e-mail deve ter um endereço");
    if (para.empty()) throw EkzrBraxError("O campo EmailDestinatario do e-mail está vazio");

    TEmail email{.Remetente = de[0].endereco};
    for (const auto* caixas : {&para, &copias, &ocultas}) {
        for (const auto& caixa : *caixas) email.Destinatarios.push_back(caixa.endereco);
    }
    email.Texto =
        Concatenar("Date: ", DataDoEnvio(), kCrLf,                                                                 //
                   "Message-ID: <", NomeUnico(), email.Remetente.substr(email.Remetente.find('@')), ">", kCrLf,    //
                   CabecalhoDeCaixas("From", de), CabecalhoDeCaixas("To", para), CabecalhoDeCaixas("Cc", copias),  //
                   "Subject: ", EhSimples(settings.Assunto) ? settings.Assunto : CodificarPalavras(settings.Assunto),
                   kCrLf, "MIME-Version: 1.0", kCrLf, Conteudo(settings, anexos));
    return email;
}

}  // namespace kzr
