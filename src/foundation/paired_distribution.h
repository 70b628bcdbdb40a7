#pragma once

#include <string>
#include <string_view>

#include "foundation/types.h"

// The distribution documents of cancellations, manifestations and voidings. Each builder checks that the request and
// the answer belong together and that the answer is a success, and raises otherwise.
namespace kzr {

struct TParDeLogs {
    /// The request's Id, with or without its "ID".
    std::string Id;
    /// The signed request, as XML.
    std::string LogPedido;
    /// The authority's answer, as XML.
    std::string LogRetorno;
    /// With places for the request and the answer.
    std::string Template;
    std::string DiretorioLogErro;
};

/// The cancellation of the manuals before it became an event.
struct TkzrNFeXmlCancelamentoDestinatario : TParDeLogs {
    std::string Gerar() const;
};

struct TkzrNFeEventoXmlCancelamentoDestinatario : TParDeLogs {
    std::string Gerar() const;
};

struct TkzrNFeEventoXmlManifestacaoDestinatario : TParDeLogs {
    std::string TipoEvento;

    std::string Gerar() const;
};

struct TkzrNFeInutilizacaoDestinatario : TParDeLogs {
    std::string Gerar() const;
};

/// The first `retEvento` of an answer, of that type of event when one is given. Raises `EkzrEventoRetException`.
std::string ObterRetEvento(std::string_view xml, std::string_view tipoEvento = {},
                           std::string_view diretorioLogErro = {});

/// A voiding's Id without its "ID", whether or not it was given with it.
std::string IdDeInutilizacao(std::string_view id);

/// Where the two routines below find logs and templates.
struct TAmbienteDestinatario {
    std::string DiretorioLog;
    std::string DiretorioTemplates;
    std::string UF;
    TVersaoManual VersaoManual;
    std::string DiretorioLogErro;
};

/// Each log is a file or the XML itself. The result is also written to `arquivoSaida` when one is given.
std::string GerarXmlCancelamentoDestinatario(std::string_view chave, std::string_view logPedido,
                                             std::string_view logRetorno, std::string_view arquivoSaida,
                                             const TAmbienteDestinatario& ambiente);
std::string GerarXmlInutilizacaoDestinatario(std::string_view id, std::string_view logPedido,
                                             std::string_view logRetorno, std::string_view arquivoSaida,
                                             const TAmbienteDestinatario& ambiente);

}  // namespace kzr
