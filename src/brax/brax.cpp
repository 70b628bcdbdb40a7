/*
 * Implements the part of the class that opens certificates, signs with them and talks HTTP.
 * Assinar and EnviarSoap first resolve a certificate through AbrirCertificado and then demand that
 * it is within its validity; the first reads SignatureSettings, the second HttpSettings, so the
 * two may use different certificates. Token access and keys held by the operating system stay in
 * members between calls, which is what lets a batch reuse them. EnviarSoap returns only a body
 * that passed its checks for faults, status and XML; other outcomes are raised.
 */
#include "brax/brax.h"

#include "brax/crypto/pkcs12.h"
#include "brax/crypto/signature.h"
#include "brax/crypto/store.h"
#include "brax/crypto/system_store.h"
#include "brax/crypto/token.h"
#include "brax/net/archive.h"
#include "brax/net/http.h"
#include "brax/net/secrets.h"
#include "brax/xml/document.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/text.h"

namespace kzr {
namespace {

/// The reason of the SOAP fault, of version 1.2 or 1.1, that an answer is.
std::optional<std::string> FalhaSoap(TNoXml envelope) {
    const auto falha = envelope.Filho("Body").Filho("Fault");
    if (!falha) return std::nullopt;
    // Version 1.2 keeps the reason in Reason/Text and 1.1 in faultstring. With neither, the text
    // of the whole Fault is used, so a fault is still reported.
    auto motivo = falha.Filho("Reason").Filho("Text");
    if (!motivo) motivo = falha.Filho("faultstring");
    return Concatenar("falha SOAP: ", Trim((motivo ? motivo : falha).Texto()));
}

}  // namespace

// Tries the sources in a fixed order: a file path wins over a name, and a name is either a pkcs11:
// URI or an entry of the repository. Blank settings count as absent, because both are trimmed
// first.
TCertificadoEmUso TkzrBrax::AbrirCertificado(const TCertificadoSettings& settings) {
    if (const auto caminho = Trim(settings.CaminhoCertificado); !caminho.empty()) {
        return {.Certificado = AbrirPkcs12(CaminhoCompleto(caminho), settings.SenhaCertificado)};
    }
    const auto nome = Trim(settings.NomeCertificado);
    if (nome.empty()) {
        throw EkzrBraxError("Nenhum certificado foi configurado: informe CaminhoCertificado ou NomeCertificado");
    }
    // The prefix has 7 characters; for a shorter name substr just returns the whole name, which
    // then does not match.
    if (IguaisSemCaixa(nome.substr(0, 7), "pkcs11:")) {
        if (!token_) token_ = std::make_shared<TAcessoAoToken>();
        return token_->Abrir(nome, settings.PinCode);
    }
    if (const auto item = AcharNoRepositorio(nome)) {
        if (item->NoSistema.empty())
            return {.Certificado = AbrirPkcs12(item->Arquivo, settings.SenhaCertificado, item->Nome)};
        // The PIN is part of the key, so a changed PIN opens the certificate again instead of
        // reusing the earlier one. If AbrirDoSistema throws, the entry stays null and the next
        // call tries again.
        auto& aberto = doSistema_[{item->NoSistema, settings.PinCode}];
        if (!aberto) aberto = AbrirDoSistema(*item, settings.PinCode);
        return {.Certificado = aberto};
    }
    throw EkzrBraxError(
        Format("O certificado \"%s\" não foi encontrado em %s%s", nome, ajustes::RepositorioDeCertificados(),
               settings.TipoCertificado == ckSmartCard ? ". O nome de um certificado em token é uma URI pkcs11:" : ""));
}

// An expired certificate still loads: its date can be asked for, and what needs no signature goes on working.
void TkzrBrax::CarregarCertificado() {
    // Runs even with no callback set, so a certificate that cannot be opened raises here.
    const auto nome = ObterNomeCertificado();
    if (OnCheckCertificate) OnCheckCertificate(nome);
}

std::string TkzrBrax::ObterNomeCertificado() { return AbrirCertificado(SignatureSettings)->Nome; }

TDataHora TkzrBrax::VencimentoCertificado() { return HoraLocal(AbrirCertificado(SignatureSettings)->Vencimento); }

std::vector<std::string> TkzrBrax::ListarCertificados() {
    std::vector<std::string> nomes;
    for (auto& item : ListarRepositorio()) nomes.push_back(std::move(item.Nome));
    return nomes;
}

bool TkzrBrax::RemoverCertificado(std::string_view nome) {
    const auto item = AcharNoRepositorio(Trim(nome));
    if (!item) return false;
    // An entry backed by a file reports whether the deletion worked; for one kept by the system,
    // returning without an exception counts as success.
    if (item->NoSistema.empty()) return ApagarArquivo(item->Arquivo);
    RemoverDoSistema(*item);
    return true;
}

std::string TkzrBrax::Assinar(std::string_view xml, std::string_view id) {
    const auto emUso = AbrirCertificado(SignatureSettings);
    // Checked here because opening accepts an expired certificate.
    emUso->ExigirVigente();
    return AssinarXml(xml, SignatureSettings.ElementoAssinatura, id, *emUso.Certificado);
}

std::string TkzrBrax::EnviarSoap(std::string_view url, std::string_view envelope, std::string_view acao) {
    const auto emUso = AbrirCertificado(HttpSettings);
    emUso->ExigirVigente();

    auto pedido = PedidoPeloProxy(url, HttpSettings);
    pedido.Corpo = envelope;
    pedido.Cabecalhos = {Format(R"(Content-Type: application/soap+xml; charset=utf-8; action="%s")", acao)};
    pedido.SomenteHttps = HttpSettings.ConexaoSegura;
    pedido.IgnorarCertificadoInvalido = HttpSettings.IgnoreInvalidCertificates;
    auto resposta = RequisitarHttp(pedido, emUso.Certificado);

    auto texto = DecodificarTexto(std::move(resposta.Corpo));
    const auto documento = TDocumentoXml::TentarAbrir(texto);
    const auto raiz = documento ? documento->Raiz() : TNoXml();
    // Comes before the status checks, since services usually send a fault with status 500 and its
    // reason would be lost behind a bare status error. An answer that did not parse gets here as
    // an empty node.
    if (const auto falha = FalhaSoap(raiz)) {
        // Over plain HTTP, a proxy could answer in the service's place, quoting the login it was given.
        const TSegredos segredos{HttpSettings.Usuario.empty() ? "" : std::string_view(HttpSettings.Senha)};
        throw ErroHttp(url, resposta.Status, segredos.Mascarar(*falha));
    }
    // Must precede the general status check, which would raise the same error without the hint
    // about the certificate.
    if (resposta.Status == 403) {
        throw ErroHttp(url, resposta.Status, Format("verifique se ele aceita o certificado %s", emUso->Nome));
    }
    if (!resposta.Sucesso()) throw ErroHttp(url, resposta.Status);
    // An empty body has no root either; testing it first gives the more precise message.
    if (EmBranco(texto)) throw ErroHttp(url, resposta.Status, "a resposta veio vazia");
    // Proxies and maintenance pages answer with status 200 too, and a host must not take that for the authority's word.
    if (!raiz || IguaisSemCaixa(raiz.Nome(), "html"))
        throw ErroHttp(url, resposta.Status, "a resposta não é XML do serviço");
    return texto;
}

// What comes decides where invoices are sent, so no setting relaxes the check of the server.
void TkzrBrax::BaixarArquivo(std::string_view url, std::string_view destino) {
    auto pedido = PedidoPeloProxy(url, HttpSettings);
    pedido.Metodo = "GET";
    pedido.SomenteHttps = true;
    const auto bytes = EnviarHttp(pedido);
    // Download and extraction both finish before SalvarArquivo is called, so a failure in either
    // leaves the destination untouched.
    SalvarArquivo(EhZip(bytes) ? ExtrairDoZip(bytes, url) : bytes, destino);
}

std::string TkzrBrax::RequisicaoHttp(std::string_view recurso, std::string_view produto, std::string_view parametros,
                                     std::string_view metodo, std::string_view endereco, int timeOut,
                                     uint32_t processo) {
    const auto numeroDoProcesso = std::to_string(processo);
    std::vector<TCampoHttp> campos = {{"produto", produto}, {"processo", numeroDoProcesso}};
    for (const auto linha : Linhas(parametros)) {
        // Only the first equals sign separates: "a=b=c" gives the name "a" and the value "b=c". A
        // line without one is skipped.
        const size_t igual = linha.find('=');
        if (igual != linha.npos) campos.push_back({linha.substr(0, igual), linha.substr(igual + 1)});
    }
    // The fields travel in the query string whatever the method, and exactly one slash is added
    // when the address lacks it.
    const auto url = Concatenar(endereco, endereco.ends_with('/') ? "" : "/", CodificarUrl(recurso), "?",
                                CodificarFormulario(campos));
    // Whoever holds the port answers, and must not send the request on to another host.
    return DecodificarTexto(
        EnviarHttp({.Url = url, .TimeOut = timeOut, .Metodo = metodo, .SeguirRedirecionamentos = false}));
}

}  // namespace kzr
