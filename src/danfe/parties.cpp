/*
 * Turns the party groups of an invoice into report fields: the issuer and the recipient go into
 * the main row, the pickup and delivery places into detail rows, and referenced documents into
 * five parallel datasets. The functions share no state beyond the row they are given, and they
 * write different fields of it, so none depends on another having run. Tags are found at any depth
 * of their group, which is why address tags are read straight from the party.
 */
#include "danfe/invoice_groups.h"
#include "danfe/reading.h"

namespace kzr {
namespace {

// Street and number joined by a comma, so "Rua A" and "10" give "Rua A, 10". The separator is
// written whatever the two texts hold.
std::string Endereco(TNoXml parte) { return LerTexto(parte, "xLgr") + ", " + LerTexto(parte, "nro"); }

// Keeps the XML names as field names, unlike the issuer and the recipient, because pickup and
// delivery have datasets of their own where equal names cannot clash.
void CarregarLocal(TNoXml grupo, TLinhaRelatorio& local) {
    local.Definir("CnpjCpf", LerPrimeiro(grupo, {"CNPJ", "CPF"}));
    CopiarCampos(grupo, local, cvTexto,
                 {"xNome", "xLgr", "nro", "xCpl", "xBairro", "cMun", "xMun", "UF", "CEP", "cPais", "xPais", "fone",
                  "email", "IE"});
}

}  // namespace

void CarregarEmitente(TNoXml emit, TLinhaRelatorio& dados) {
    // One field takes either document number: the first tag that is not blank wins, and the other
    // is not looked at.
    dados.Definir("EmitCNPJ", LerPrimeiro(emit, {"CPF", "CNPJ"}));
    dados.Definir("EmitEnd", Endereco(emit));
    CopiarCampos(emit, dados, cvTexto,
                 {{"xNome", "EmitNome"},
                  {"xFant", "EmitFantasia"},
                  {"IE", "EmitIE"},
                  {"IEST", "EmitIEST"},
                  {"IM", "EmitIM"},
                  {"CRT", "EmitCRT"},
                  {"xLgr", "EmitLogradouro"},
                  {"nro", "EmitNumero"},
                  {"xCpl", "EmitComplemento"},
                  {"xBairro", "EmitBairro"},
                  {"xMun", "EmitMun"},
                  {"UF", "EmitUF"},
                  {"CEP", "EmitCep"},
                  {"xPais", "EmitPais"},
                  {"fone", "EmitFone"}});
}

void CarregarDestinatario(TNoXml dest, TLinhaRelatorio& dados) {
    // A foreigner's identifier comes first. When it is present but blank, LerPrimeiro passes over
    // it and goes on to the CNPJ and then the CPF.
    dados.Definir("DestCNPJ", LerPrimeiro(dest, {"idEstrangeiro", "CNPJ", "CPF"}));
    dados.Definir("DestEnd", Endereco(dest));
    CopiarCampos(dest, dados, cvTexto,
                 {{"xNome", "DestNome"},
                  {"IE", "DestIE"},
                  {"indIEDest", "DestIndIE"},
                  {"email", "DestEmail"},
                  {"xLgr", "DestLogradouro"},
                  {"nro", "DestNumero"},
                  {"xCpl", "DestComplemento"},
                  {"xBairro", "DestBairro"},
                  {"xMun", "DestMun"},
                  {"UF", "DestUF"},
                  {"CEP", "DestCep"},
                  {"xPais", "DestPais"},
                  {"fone", "DestFoneFax"}});
}

void CarregarLocais(const TNotaDanfe& nota, TLinhaRelatorio& dados) {
    const auto entrega = nota.Grupo("entrega");
    // Both rows are added without asking whether the group exists, so each call leaves one row in
    // either detail.
    CarregarLocal(nota.Grupo("retirada"), dados.Incluir("DadosLocalRetirada"));
    CarregarLocal(entrega, dados.Incluir("DadosLocalEntrega"));

    // The delivery address is written a second time, into the main row under names with the Ent
    // prefix; the pickup place has no such copy.
    dados.Definir("EntCNPJ", LerPrimeiro(entrega, {"CNPJ", "CPF"}));
    CopiarCampos(entrega, dados, cvTexto,
                 {{"xLgr", "EntEnd"},
                  {"nro", "EntNumero"},
                  {"xCpl", "EntComplemento"},
                  {"xBairro", "EntBairro"},
                  {"xMun", "EntMun"},
                  {"UF", "EntUF"}});
}

// Every reference, whatever its kind, takes a row in each of the five datasets, which keeps them in step.
void CarregarReferencias(TNoXml ide, TLinhaRelatorio& dados) {
    // An invoice without references adds no rows here, as nothing stands in for a missing NFref.
    for (const auto ref : ide.Filhos("NFref")) {
        CopiarCampos(ref, dados.Incluir("DadosNFeReferenciada"), cvTexto,
                     {{"refNFe", "ChaveNFeRef"}, {"refNFeSig", "ChaveNFeSigRef"}});
        // The tags are sought anywhere in the reference, so shared ones such as mod fill the field
        // of each dataset that copies them.
        CopiarCampos(ref, dados.Incluir("DadosNF1AReferenciada"), cvTexto,
                     {{"cUF", "UFNF1ARef"},
                      {"AAMM", "AnoMesNF1ARef"},
                      {"mod", "ModeloNF1ARef"},
                      {"serie", "SerieNF1ARef"},
                      {"nNF", "NumeroNF1ARef"},
                      {"CNPJ", "CNPJNF1ARef"}});
        // The row is kept by reference because two steps fill it; a second Incluir would start
        // another row and put the datasets out of step.
        auto& produtor = dados.Incluir("DadosNFProdutorRuralReferenciada");
        produtor.Definir("CNPJNFProdutorRef", LerPrimeiro(ref, {"CNPJ", "CPF"}));
        CopiarCampos(ref, produtor, cvTexto,
                     {{"cUF", "UFNFProdutorRef"},
                      {"AAMM", "AnoMesNFProdutorRef"},
                      {"mod", "ModeloNFProdutorRef"},
                      {"serie", "SerieNFProdutorRef"},
                      {"nNF", "NumeroNFProdutorRef"},
                      {"IE", "IENFProdutorRef"}});
        CopiarCampos(ref, dados.Incluir("DadosCupomFiscalReferenciado"), cvTexto,
                     {{"nECF", "NumeroECFCupomFiscalRef"},
                      {"nCOO", "NumeroCOOCupomFiscalRef"},
                      {"mod", "ModeloCupomFiscalRef"}});
        CopiarCampos(ref, dados.Incluir("DadosCTeReferenciado"), cvTexto, {{"refCTe", "ChaveCTeRef"}});
    }
}

}  // namespace kzr
