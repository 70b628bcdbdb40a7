#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kzr {

/// Reads request and response logs back. A log is given as a file name in the log folder, a full path, or the XML.
struct TkzrNFeXMLLogs {
    static std::string CarregarLog(std::string_view log, std::string_view diretorioLog);

    /// The `NFe` element with that key, as it was sent; empty when the log has none.
    static std::string ObterNFeDoLog(std::string_view chave, std::string_view log, std::string_view diretorioLog,
                                     std::string_view diretorioLogErro = {});
    /// The `infProt` element of that key; empty when the log has none.
    static std::string ObterInfProtDoLog(std::string_view chave, std::string_view log, std::string_view diretorioLog,
                                         std::string_view diretorioLogErro = {});
    /// The same, or else the `retEnviNFe` element of an answer that denies the whole batch.
    static std::string ObterProtocoloDoLog(std::string_view chave, std::string_view log, std::string_view diretorioLog,
                                           std::string_view diretorioLogErro = {});

    /// The keys of the protocols with that status.
    static std::vector<std::string> ListarChavesPorStatus(std::string_view log, int cStat,
                                                          std::string_view diretorioLog,
                                                          std::string_view diretorioLogErro = {});
    /// The keys of the invoices.
    static std::vector<std::string> ListarChavesDoLog(std::string_view log, std::string_view diretorioLog);
};

}  // namespace kzr
