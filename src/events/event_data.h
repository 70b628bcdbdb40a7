#pragma once

#include <string>

// What a host says about an event. The fields are named after the elements that they fill.
namespace kzr {

/// What every family takes.
struct TDadosEvento {
    std::string idLote;
    std::string chNFe;
    /// The cancellations of an invoice or of an extension request, and the manifestations, take it from the state.
    std::string cOrgao;
    /// Empty for now.
    std::string dhEvento;
    /// Empty for "-03:00".
    std::string FusoHorario;
    int nSeqEvento = 1;
};

/// Who declares a delivery, or lets another party see the invoice.
struct TAutorEvento {
    std::string cOrgaoAutor;
    std::string verAplic;
    /// The delivery failure has none.
    int tpAutor = 0;
};

/// Where and when goods were handed over, or could not be.
struct TEntrega {
    std::string DataHora;
    std::string latGPS;
    std::string longGPS;
    /// The path of the captured image, or the image itself in Base64.
    std::string ImagemComprovante;
};

struct TRecebedor {
    std::string nDoc;
    std::string xNome;
};

struct TInsucesso {
    std::string nTentativa;
    int tpMotivo = 0;
    std::string xJustMotivo;
};

struct TPagamentoConciliado {
    std::string indPag, tPag, xPag, vPag, dPag, CNPJPag, UFPag, CNPJIF, tBand, cAut, CNPJReceb, UFReceb;
};

/// What a DF-e query asks for: the documents after an NSU, that of one NSU, or that of an access key.
enum TTipoConsultaDFe : int { tcUltimoNSU, tcNSU, tcChave };

}  // namespace kzr
