/*
 * Answers the status, taxpayer, GTIN and document distribution services, and holds the helpers
 * that give answers their common fields. Each service builds its XML as text from the call it
 * receives, and a refusal in the call takes precedence over the verdict it would reach itself.
 * `Publicar` packs a document and hands it to `PublicarDocZip`, which appends it to the list that
 * `DistribuirDocumentos` later reads. `Decidir` and `NovoNumero` change the object with each call:
 * one uses up a queued verdict, the other a number.
 */
#include "support/authority/tax_office.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/text.h"

namespace kzr::testes {
namespace {

std::string Nsu(size_t numero) { return PreencherZeros(std::to_string(numero), 15); }

}  // namespace

// `aposVersao` must be XML already, as it goes in unescaped. The reason is cut before it is
// escaped, so the cut cannot fall inside an entity such as `&amp;`.
std::string MarcarSituacao(const TSituacao& situacao, std::string_view aposVersao) {
    return Concatenar(Marcar("verAplic", "LOCAL_1.0"), aposVersao, Marcar("cStat", std::to_string(situacao.cStat)),
                      Marcar("xMotivo", TextoEmXml(Trim(Copiar(situacao.xMotivo, 1, 255)))));
}

// Taking the local offset from the local time gives UTC, and three hours less gives Brasília:
// 14:00 on a machine at +01:00 becomes 10:00-03:00. The answer thus does not depend on the
// machine's time zone.
std::string MarcarAgora(std::string_view nome) {
    return Marcar(nome,
                  FormatDateTime("yyyy-mm-ddThh:nn:ss", Agora() - FusoLocal() - std::chrono::hours(3)) + "-03:00");
}

// The output follows the order of `nomes`, not that of the message. A missing child adds nothing,
// and of several with one name only the first is taken.
std::string Repetir(const TElemento& pai, std::initializer_list<std::string_view> nomes) {
    std::string xml;
    for (const auto nome : nomes) xml += pai.Em(nome).Xml();
    return xml;
}

std::string TChamada::Cabecalho(const TSituacao& situacao) const {
    return Marcar("tpAmb", tpAmb) + MarcarSituacao(situacao);
}

// Each call uses up one queued verdict, so it must be called once per decision. With A and B
// queued, three calls give A, B and then `propria`.
TSituacao TFisco::Decidir(TSituacao propria) {
    if (Decisoes.empty()) return propria;
    auto imposta = std::move(Decisoes.front());
    Decisoes.pop_front();
    return imposta;
}

// One counter serves every kind of number, so no two from the same object are equal. The first for
// `cUF` 35 is "135000000000001".
std::string TFisco::NovoNumero(const TChamada& chamada) {
    return "1" + chamada.cUF + PreencherZeros(std::to_string(++numeros_), 12);
}

std::string TFisco::InformarStatus(const TChamada& chamada) {
    return MarcarRaiz("retConsStatServ", chamada.Versao,
                      chamada.Cabecalho(chamada.Recusa.value_or(TSituacao{107, "Serviço em Operação"})) +
                          Marcar("cUF", chamada.cUF) + MarcarAgora("dhRecbto") + Marcar("tMed", "1"));
}

std::string TFisco::ConsultarCadastro(const TChamada& chamada) {
    const auto consulta = chamada.Mensagem.Em("infCons");
    const auto documento = Repetir(consulta, {"CNPJ", "CPF"});
    auto resposta = MarcarSituacao(chamada.Recusa.value_or(TSituacao{111, "Consulta cadastro com uma ocorrência"})) +
                    Repetir(consulta, {"UF", "IE"}) + documento + MarcarAgora("dhCons") + Marcar("cUF", chamada.cUF);
    // A refused query still gets its own fields back, but no `infCad`. Whatever the query left out
    // is filled with the data of the sample issuer.
    if (!chamada.Recusa) {
        resposta += Marcar(
            "infCad", Marcar("IE", consulta.Em("IE") ? consulta["IE"] : "111222333444") +
                          (documento.empty() ? Marcar("CNPJ", kCnpjEmitente) : documento) + Repetir(consulta, {"UF"}) +
                          Marcar("cSit", "1") +
                          (chamada.Versao == "1.01" ? "" : Marcar("indCredNFe", "1") + Marcar("indCredCTe", "4")) +
                          Marcar("xNome", "EMPRESA DE TESTE LTDA"));
    }
    return MarcarRaiz("retConsCad", chamada.Versao, Marcar("infCons", resposta));
}

std::string TFisco::ConsultarGtin(const TChamada& chamada) {
    const auto gtin = chamada.Mensagem["GTIN"];
    const auto tipo = std::to_string(gtin.size());
    const auto situacao = chamada.Recusa.value_or(
        EhUmDe(tipo, {"8", "12", "13", "14"}) ? TSituacao{9490, "Consulta realizada com sucesso"}
                                              : TSituacao{9491, "Rejeição: GTIN com dígito verificador inválido"});
    auto resposta = MarcarSituacao(situacao) + MarcarAgora("dhResp");
    if (situacao.cStat == 9490) {
        resposta += Marcar("GTIN", gtin) + Marcar("tpGTIN", tipo) + Marcar("xProd", "PRODUTO DE TESTE") +
                    Marcar("NCM", "73181500");
    }
    return MarcarRaiz("retConsGTIN", chamada.Versao, resposta);
}

// The schema name is made from the root: an `nfeProc` of version 4.00 becomes "procNFe_v4.00.xsd".
// The search by key relies on that prefix.
void TFisco::Publicar(std::string_view xml) {
    const auto raiz = TElemento::Ler(xml);
    const auto nome = raiz.Nome() == "nfeProc" ? "procNFe" : raiz.Nome();
    PublicarDocZip(Empacotar(xml), nome + "_v" + raiz.Atributo("versao") + ".xsd",
                   std::string(Entre(xml, "<chNFe>", "</chNFe>")));
}

// Takes the content already packed and does not look into it. The place in the list fixes the NSU,
// so entries must not be removed or reordered.
void TFisco::PublicarDocZip(std::string docZip, std::string esquema, std::string chave) {
    documentos_.push_back({std::move(docZip), std::move(esquema), std::move(chave)});
}

// All three kinds of query are reduced to one range of indexes, `apos` included and `ate`
// excluded. NSU n lies at index n - 1, so `apos` is also the index of the first document after
// that NSU.
std::string TFisco::DistribuirDocumentos(const TChamada& chamada) {
    constexpr size_t kPorLote = 50;
    const auto& pedido = chamada.Mensagem;
    // The documents whose NSU is above `apos` and up to `ate`.
    size_t apos = 0;
    size_t ate = 0;
    if (const auto ultimo = ParaInt64(pedido["distNSU/ultNSU"])) {
        apos = static_cast<size_t>(*ultimo);
        // With 120 documents, `ultNSU` 50 gives NSUs 51 to 100.
        ate = apos + kPorLote;
    } else if (const auto nsu = ParaInt64(pedido["consNSU/NSU"]); nsu > 0) {
        // An absent number compares as not above 0, so it ends up in the search by key below.
        ate = static_cast<size_t>(*nsu);
        apos = ate - 1;
    } else {
        const auto chave = pedido["consChNFe/chNFe"];
        for (size_t i = 0; i < documentos_.size(); ++i) {
            // The first document with the key is taken, and a later one replaces it only if it is
            // a `procNFe`. A non-zero `ate` means that one was found. With a summary, the invoice
            // and an event in that order, the invoice is returned.
            if (documentos_[i].Chave != chave || (ate && !documentos_[i].Esquema.starts_with("procNFe"))) continue;
            apos = i;
            ate = i + 1;
        }
    }
    // An NSU past the end leaves the range empty and so gives 137. A refusal empties it too.
    ate = chamada.Recusa ? 0 : std::min(ate, documentos_.size());

    std::string lote;
    for (size_t i = apos; i < ate; ++i) {
        lote += Marcar("docZip", documentos_[i].DocZip,
                       Concatenar("NSU=\"", Nsu(i + 1), "\" schema=\"", documentos_[i].Esquema, "\""));
    }
    const auto situacao =
        lote.empty() ? TSituacao{137, "Nenhum documento localizado"} : TSituacao{138, "Documento localizado"};
    return MarcarRaiz("retDistDFeInt", chamada.Versao,
                      chamada.Cabecalho(chamada.Recusa.value_or(situacao)) + MarcarAgora("dhResp") +
                          Marcar("ultNSU", Nsu(ate)) + Marcar("maxNSU", Nsu(documentos_.size())) +
                          (lote.empty() ? "" : Marcar("loteDistDFeInt", lote)));
}

}  // namespace kzr::testes
