#pragma once

#include <span>
#include <string>
#include <string_view>

#include "support/authority/tax_office.h"

namespace kzr::testes {

/// What a service does, whatever its generation.
struct TTarefa {
    /// The root of the message that it takes.
    std::string_view Raiz;
    std::string (TFisco::*Atender)(const TChamada&);
};

/// One operation of a web service, as its WSDL describes it.
struct TServico {
    /// Its key in the server lists.
    std::string_view Chave;
    /// The SOAP action, after the WSDL base namespace and "/".
    std::string_view Acao;
    TTarefa Tarefa;
    /// Empty where several are taken.
    std::string_view Versao;
    /// The elements between the SOAP body and the answer, and those before the message.
    std::string_view Saida = "nfeResultMsg";
    std::string_view Entrada = "nfeDadosMsg";
    /// The end of their namespace, where that is not the service named in the action.
    std::string_view Espaco;

    /// The SOAP action in full.
    std::string AcaoCompleta() const;
    /// The namespace of its WSDL, in which its input element lies.
    std::string EspacoDoWsdl() const;
};

/// Those of layout 4.00.
std::span<const TServico> ServicosAtuais();
/// Those of manuals 3.0 to 5.0a, of SCAN and of DPEC. They want a SOAP header, and since no WSDL of theirs is published
/// any more, the letter case of their actions is not judged.
std::span<const TServico> ServicosAntigos();

}  // namespace kzr::testes
