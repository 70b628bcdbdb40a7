#pragma once

#include <string>
#include <string_view>

#include "foundation/types.h"

namespace kzr {

inline constexpr size_t kTamanhoChave = 44;

/// The parts of an access key, in their order there.
struct TkzrDecodeChaveNFe {
    std::string cUF, AAMM, CNPJ, mod, serie, nNF, tpEmis, cNF, cDV;
};

/// The 44-character key. `documento` is a CNPJ, numeric or alphanumeric, or a CPF.
std::string MontarChaveNFe(std::string_view emissao, std::string_view cUF, std::string_view documento,
                           std::string_view mod, std::string_view serie, std::string_view nNF, std::string_view tpEmis,
                           std::string_view cNF, std::string_view diretorioLogErro = {});
/// The key of manuals 2.0.2a and 3.0, which has no emission type and nine digits of `cNF`.
std::string MontarChaveNFeAntiga(std::string_view emissao, std::string_view cUF, std::string_view documento,
                                 std::string_view mod, std::string_view serie, std::string_view nNF,
                                 std::string_view cNF, std::string_view diretorioLogErro = {});

TkzrDecodeChaveNFe DecomporChave(std::string_view chave, TVersaoManual versao, std::string_view diretorioLogErro = {});
/// Whether the check digit is right. A key that cannot be taken apart or put together again raises.
bool ValidarChaveNFe(std::string_view chave, TVersaoManual versao, std::string_view diretorioLogErro = {});
/// Whether the text has the form of a key: digits, with letters allowed in the first twelve places of the CNPJ.
bool ChaveValida(std::string_view chave);
bool CNPJAlfanumerico(std::string_view texto);
/// "2026-03-01" for "2603".
std::string AAMMToData(std::string_view aamm);

/// The 36 characters of the second barcode of a contingency DANFE.
std::string MontarDadosNFeContingencia(std::string_view cUF, std::string_view tpEmis, std::string_view cnpj,
                                       std::string_view vNF, std::string_view icmsProprio, std::string_view icmsSt,
                                       std::string_view dia);

/// The key in the Id of the first `infNFe`, or the empty text.
std::string ChaveDoXml(std::string_view xml);

}  // namespace kzr
