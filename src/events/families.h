#pragma once

#include <array>
#include <string_view>

// One row for each family of events: all that the pipeline needs to know of it.
namespace kzr {

/// Where a manual below 5.0a keeps a family's template files.
enum class TPastaModelos { daUF, daCCe, raiz };

struct TFamiliaEvento {
    std::string_view TipoEvento;

    std::string_view Modelo;
    std::string_view ModeloLote = "evento_envio.xml";
    TPastaModelos PastaModelos = TPastaModelos::daUF;

    /// The schema's name in Mapping.txt; without one the pipeline checks no schema.
    std::string_view Comando;
    std::string_view LogEnvio;
    std::string_view LogRetorno;
    /// The logs go by the access key instead of the batch number.
    bool LogPorChave = false;
    /// The host gets the whole SOAP envelope instead of its body's content.
    bool RespostaComEnvelope = false;

    /// The statuses that leave a distribution file, whose name is the key and the suffix.
    std::array<std::string_view, 2> Registrado = {"135"};
    std::string_view Sufixo;
    std::string_view ModeloDestinatario = "eventoxml_dest.xml";

    /// Ends "Um problema foi encontrado durante a geração do XML de ".
    std::string_view FalhaMontagem;
    std::string_view LoteComAcento = "Numero do Lote não pode conter acentos: %s";
    /// Goes before the message of a failure to check or send the batch.
    std::string_view FalhaEnvio;
    /// Why no distribution document can be built from the logs.
    std::string_view NaoAutorizado;
};

inline constexpr std::string_view kLoteComAcento = "Numero do Lote não pode conter acento: %s";

/// The authority takes at most twenty correction letters for one invoice.
inline constexpr int kMaiorSequenciaCCe = 20;
inline constexpr TFamiliaEvento kCCe{
    .TipoEvento = "110110",
    .Modelo = "eventoCCe.xml",
    .ModeloLote = "envioCCe.xml",
    .PastaModelos = TPastaModelos::daCCe,
    .Comando = "ENVIOCCE",
    .LogEnvio = "env-lot",
    .LogRetorno = "rec",
    .Sufixo = "-cce.xml",
    .FalhaMontagem = "envio",
    .NaoAutorizado = "A CCe não está autorizada.",
};

inline constexpr TFamiliaEvento kCancelamentoNFe{
    .TipoEvento = "110111",
    .Modelo = "evento_cancelar.xml",
    .ModeloLote = "evento_enviocancelar.xml",
    .Comando = "ENVIOCANCEVENTO",
    .LogEnvio = "caneve-env",
    .LogRetorno = "caneve-ret",
    .LogPorChave = true,
    .Registrado = {"135", "155"},  // 155 is a cancellation after its deadline
    .Sufixo = "-caneve.xml",
    .LoteComAcento = kLoteComAcento,
    .FalhaEnvio = "Erro ao cancelar NF-e por evento: ",
};

/// Each of `kManifestacoes` has its own code and suffix, and the author's document chooses the template.
inline constexpr TFamiliaEvento kManifestacao{
    .ModeloLote = "envio_manifestacaodestinatario.xml",
    .Comando = "ENVIOMANDEST",
    .LogEnvio = "mandest-env",
    .LogRetorno = "mandest-ret",
    .Registrado = {"135", "136"},
    .ModeloDestinatario = "manxmlevento_dest.xml",
    .LoteComAcento = kLoteComAcento,
    .NaoAutorizado = "A Manifestação não está autorizada.",
};

/// Types 1 to 4: confirmation, awareness, operation not recognised, operation not carried out.
inline constexpr struct {
    std::string_view TipoEvento, Sufixo;
} kManifestacoes[] = {
    {"210200", "-co-mde.xml"},
    {"210210", "-ci-mde.xml"},
    {"210220", "-do-mde.xml"},
    {"210240", "-or-mde.xml"},
};

inline constexpr TFamiliaEvento kComprovanteEntrega{
    .TipoEvento = "110130",
    .Modelo = "evento_enviocomprovanteentrega.xml",
    .Comando = "ENVIOCOMPROVANTEENTREGA",
    .LogEnvio = "cent-env",
    .LogRetorno = "cent-ret",
    .Sufixo = "-cent.xml",
    .FalhaMontagem = "envio comprovante entrega",
    .NaoAutorizado = "O comprovante de entrega não está autorizado.",
};

inline constexpr TFamiliaEvento kCancelamentoComprovanteEntrega{
    .TipoEvento = "110131",
    .Modelo = "evento_cancelacomprovanteentrega.xml",
    .Comando = "CANCELACOMPROVANTEENTREGA",
    .LogEnvio = "canccent-env",
    .LogRetorno = "canccent-ret",
    .Sufixo = "-canccent.xml",
    .FalhaMontagem = "envio do cancelamento comprovante entrega",
    .NaoAutorizado = "O cancelamento do comprovante de entrega não está autorizado.",
};

inline constexpr TFamiliaEvento kInsucessoEntrega{
    .TipoEvento = "110192",
    .Modelo = "evento_insucessoentrega.xml",
    .Comando = "ENVIOINSUCESSOENTREGA",
    .LogEnvio = "ient-env",
    .LogRetorno = "ient-ret",
    .Sufixo = "-ient.xml",
    .FalhaMontagem = "envio insucesso na entrega",
    .NaoAutorizado = "O insucesso na entrega não está autorizado.",
};

inline constexpr TFamiliaEvento kCancelamentoInsucessoEntrega{
    .TipoEvento = "110193",
    .Modelo = "evento_cancelainsucessoentrega.xml",
    .Comando = "CANCELAINSUCESSOENTREGA",
    .LogEnvio = "cancient-env",
    .LogRetorno = "cancient-ret",
    .Sufixo = "-cancient.xml",
    .FalhaMontagem = "envio do cancelamento de insucesso na entrega",
    .NaoAutorizado = "O cancelamento do Insucesso na entrega não está autorizado.",
};

/// The key and the sequence go before its log types.
inline constexpr TFamiliaEvento kConciliacaoFinanceira{
    .TipoEvento = "110750",
    .Modelo = "evento_conciliacaofinanceira.xml",
    .Comando = "ENVIOCONCILIACAOFINANCEIRA",
    .LogEnvio = "econf-env",
    .LogRetorno = "econf-ret",
    .Sufixo = "-econf.xml",
    .FalhaMontagem = "envio de Conciliação Financeira",
    .LoteComAcento = kLoteComAcento,
    .NaoAutorizado = "A Conciliação Financeira não está autorizada.",
};

inline constexpr TFamiliaEvento kCancelamentoConciliacaoFinanceira{
    .TipoEvento = "110751",
    .Modelo = "evento_cancelaconciliacaofinanceira.xml",
    .Comando = "CANCELACONCILIACAOFINANCEIRA",
    .LogEnvio = "canceconf-env",
    .LogRetorno = "canceconf-ret",
    .Sufixo = "-canceconf.xml",
    .FalhaMontagem = "envio do Cancelamento de Conciliação Financeira",
    .LoteComAcento = kLoteComAcento,
    .NaoAutorizado = "O cancelamento da Conciliação Financeira não está autorizado.",
};

inline constexpr TFamiliaEvento kAtorInteressado{
    .TipoEvento = "110150",
    .Modelo = "evento_envioatorinteressado.xml",
    .Comando = "ENVIOATORINTERESSADO",
    .LogEnvio = "atorint-env",
    .LogRetorno = "atorint-ret",
    .Sufixo = "-atorint.xml",
    .FalhaMontagem = "envio",
    .NaoAutorizado = "O evento Ator Interessado não está autorizado.",
};

inline constexpr TFamiliaEvento kEPEC{
    .TipoEvento = "110140",
    .Modelo = "evento_epec.xml",
    .PastaModelos = TPastaModelos::raiz,
    .LogEnvio = "epec-env",
    .LogRetorno = "epec-ret",
    .RespostaComEnvelope = true,
    .Registrado = {"136"},  // there is no invoice yet to link it to
    .Sufixo = "-epec.xml",
    .ModeloDestinatario = "manxmlevento_dest.xml",
    .FalhaMontagem = "evento EPEC",
    .NaoAutorizado = "O EPEC não está autorizado.",
};

/// The term asked for gives the code of these two, which leave no file.
inline constexpr TFamiliaEvento kPedidoProrrogacao{
    .Modelo = "evento_pedidoprorrogacao.xml",
    .Comando = "ENVIAPEDIDOPRORROGACAO",
    .LogEnvio = "eppenv-lot",
    .LogRetorno = "epprec",
    .FalhaMontagem = "envio",
};

inline constexpr TFamiliaEvento kCancelamentoPedidoProrrogacao{
    .Modelo = "evento_cancelarpedidoprorrogacao.xml",
    .ModeloLote = "evento_enviocancelar.xml",
    .LogEnvio = "canepp-env",
    .LogRetorno = "canepp-ret",
    .RespostaComEnvelope = true,
    .LoteComAcento = kLoteComAcento,
    .FalhaEnvio = "Erro ao cancelar Pedido de prorrogação: ",
};

}  // namespace kzr
