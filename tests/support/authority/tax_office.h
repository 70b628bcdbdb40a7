#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/authority/xml.h"

namespace kzr::testes {

struct TSituacao {
    int cStat = 0;
    std::string xMotivo;
};

/// A message that reached its service.
struct TChamada {
    TElemento Mensagem;
    std::string Versao;
    /// Those of the address that was called.
    std::string tpAmb;
    std::string cUF;
    /// Why the whole message is refused, when it is.
    std::optional<TSituacao> Recusa;

    /// The four fields that open most answers.
    std::string Cabecalho(const TSituacao& situacao) const;
};

/// What the authority decides and remembers. Each service returns its answer document.
class TFisco {
public:
    explicit TFisco(const TPki& pki) : pki_(pki) {}

    // invoices.cpp
    std::string ReceberLote(const TChamada& chamada);
    std::string ConsultarRecibo(const TChamada& chamada);
    std::string ConsultarNota(const TChamada& chamada);
    std::string Inutilizar(const TChamada& chamada);
    std::string Cancelar(const TChamada& chamada);
    std::vector<std::string> Autorizadas() const;

    // events.cpp
    std::string ReceberEventos(const TChamada& chamada);
    std::string ReceberDpec(const TChamada& chamada);
    std::string ConsultarDpec(const TChamada& chamada);

    // tax_office.cpp
    std::string InformarStatus(const TChamada& chamada);
    std::string ConsultarCadastro(const TChamada& chamada);
    std::string ConsultarGtin(const TChamada& chamada);
    std::string DistribuirDocumentos(const TChamada& chamada);
    void Publicar(std::string_view xml);
    void PublicarDocZip(std::string docZip, std::string esquema, std::string chave);

    /// Take the place of its own verdicts on the next invoices and events.
    std::deque<TSituacao> Decisoes;

private:
    struct TNota {
        TSituacao Situacao;
        std::string nProt;
        std::string infProt;
        std::string retCancNFe;
    };
    struct TFaixa {
        std::string Serie;
        int64_t Inicio;
        int64_t Fim;
    };
    struct TDocumento {
        std::string DocZip;
        std::string Esquema;
        std::string Chave;
    };

    TSituacao JulgarNota(const TChamada& chamada, const TElemento& nota) const;
    std::string ProtocolarNota(const TChamada& chamada, const TElemento& nota);
    TSituacao JulgarInutilizacao(const TElemento& pedido, const TFaixa& faixa) const;
    /// Why the invoice cannot be cancelled with that protocol number, when it cannot.
    std::optional<TSituacao> ObstaculoAoCancelamento(const std::string& chave, const std::string& nProt) const;
    void MarcarCancelada(const std::string& chave, const std::string& retCancNFe = {});
    TSituacao JulgarEvento(const TChamada& chamada, const TElemento& evento) const;
    std::string ProtocolarEvento(const TChamada& chamada, const TElemento& evento);
    TSituacao Decidir(TSituacao propria);
    /// Fifteen digits, for a receipt or a protocol.
    std::string NovoNumero(const TChamada& chamada);

    const TPki& pki_;
    int64_t numeros_ = 0;
    /// By key.
    std::map<std::string, TNota> notas_;
    /// The keys, by issuer, model, series and number.
    std::map<std::string, std::string> numeracao_;
    /// The protocols of each batch, by receipt.
    std::map<std::string, std::string> recibos_;
    std::vector<TFaixa> inutilizadas_;
    /// Each `procEventoNFe`, by key and then by Id.
    std::map<std::string, std::map<std::string, std::string>> eventos_;
    /// Each `retDPEC`, by its number and by each of its keys.
    std::map<std::string, std::string> dpecs_;
    /// The first has NSU 1.
    std::vector<TDocumento> documentos_;
};

inline const TSituacao kAssinaturaDifere{297, "Rejeição: Assinatura difere do calculado"};
inline const TSituacao kAmbienteDiverge{252, "Rejeição: Ambiente informado diverge do Ambiente de recebimento"};

/// `verAplic`, `cStat` and `xMotivo`, with whatever a service puts after the first.
std::string MarcarSituacao(const TSituacao& situacao, std::string_view aposVersao = {});
/// The element with the present time in Brasília.
std::string MarcarAgora(std::string_view nome);
/// Those children of an element that have one of the names, as XML.
std::string Repetir(const TElemento& pai, std::initializer_list<std::string_view> nomes);

}  // namespace kzr::testes
