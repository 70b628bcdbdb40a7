#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "brax/brax.h"
#include "brax/gov_utils.h"
#include "events/checks.h"
#include "events/families.h"
#include "foundation/exceptions.h"
#include "foundation/types.h"

namespace kzr {

/// The settings of the event component and the services that its families share: templates, signing, schemas and the
/// calls to the authority. The objects given at creation must outlive it.
class TkzrEventos {
public:
    /// The author's CNPJ or CPF.
    std::string CNPJ;
    std::string UF;
    /// The section of the server list, outside the SVC modes.
    std::string UFWS;
    TAmbienteKind Ambiente = akHomologacao;
    TModoOperacao ModoOperacao = moNormal;
    TVersaoManual VersaoManual = vm60;
    /// Only the EPEC asks: the other batches are always checked.
    bool ValidarEsquemaAntesEnvio = false;

    std::string ArquivoServidoresHom;
    std::string ArquivoServidoresProd;
    /// These two with the manual's subfolder.
    std::string DiretorioEsquemas;
    std::string DiretorioTemplates;
    std::string DiretorioLog;
    std::string DiretorioLogErro;
    std::string DiretorioXmlDestinatario;

    const TkzrEmailSettings& EmailSettings;

    TkzrEventos(TkzrBrax& brax, TkzrGovUtils& utils, const TkzrEmailSettings& emailSettings)
        : EmailSettings(emailSettings), brax_(brax), utils_(utils) {}

    void UsarAmbienteNacional() { UF = UFWS = "AN"; }

    /// One signed `evento` for each `infEvento` of the document, one after the other.
    std::string AssinarInfEvento(std::string_view xml);
    /// The invoice's status with the events registered for it, as the whole SOAP answer.
    std::string ConsultarNF(std::string_view chave);

    // The web services. Each takes the message and gives the whole SOAP answer.

    std::string EnviarRecepcaoEvento(std::string_view lote);
    std::string EnviarConsultaNF(std::string_view pedido);
    std::string EnviarConsultaNFDest(std::string_view pedido);
    std::string EnviarConsultaDFe(std::string_view pedido);
    std::string EnviarDistDFeInteresse(std::string_view pedido);

protected:
    TChecagemEvento Checagem() const { return {DiretorioLogErro}; }
    std::string CarregarTemplateEvento(std::string_view nome, TPastaModelos pasta = TPastaModelos::daUF) const;
    void CarregarCertificado();
    void ValidarEsquema(std::string_view xml, std::string_view comando);
    void VerificarTamanhoLote(std::string_view lote) const;

    void SalvarLog(std::string_view xml, std::string_view tipo, std::string_view id) const;
    /// For what follows the authority's answer: a failure only goes to the error log.
    template <class Acao>
    void AposResposta(Acao&& acao) const {
        SemPerderResposta(DiretorioLogErro, kLogErroEventos, acao);
    }
    /// Whatever `acao` raises becomes an `Excecao` that says during which step, and quotes it.
    template <class Excecao, class Acao>
    std::string Durante(std::string_view etapa, Acao&& acao) const {
        try {
            return acao();
        } catch (const std::exception& erro) {
            throw Excecao(Format(R"(Um problema foi encontrado durante %s: "%s")", etapa, erro.what()),
                          DiretorioLogErro);
        }
    }

    TkzrBrax& brax_;
    TkzrGovUtils& utils_;

private:
    struct TServico;

    std::shared_ptr<const TIniFile> GetArquivoServidores() const;
    std::string LerServidor(std::string_view chave) const;
    std::string ServidorDoArquivo(std::string_view chave) const;
    bool ExisteServidor(std::string_view chave) const;
    std::string Chamar(const TServico& servico, std::string_view cUF, std::string_view mensagem);
};

}  // namespace kzr
