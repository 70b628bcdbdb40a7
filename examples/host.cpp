// Issues one invoice from start to end: text, XML, signature, authorisation, DANFE.
//
// Usage: example_host INVOICE.kd5
// The settings come from nfeConfig.ini in the application folder: the library's own, or KZRNFE_HOME.

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "kzrnfe.h"

namespace {

/// Takes over a text result.
std::u16string Texto(char16_t* resultado) {
    const std::unique_ptr<char16_t, decltype(&kzrLiberarTexto)> dono(resultado, kzrLiberarTexto);
    return resultado ? resultado : u"";
}

/// The text of the last element of that name; in an answer, the invoice's verdict comes after the batch's.
std::u16string Valor(const std::u16string& xml, const std::u16string& tag) {
    const size_t fim = xml.rfind(u"</" + tag + u">");
    if (fim == xml.npos) return {};
    const size_t inicio = xml.rfind(u'>', fim) + 1;
    return xml.substr(inicio, fim - inicio);
}

void Mostrar(const std::u16string& linha) { std::cout << std::filesystem::path(linha).string() << '\n'; }

}  // namespace

int main(int argc, char** argv) try {
    if (argc != 2) {
        std::cerr << "Usage: example_host INVOICE.kd5\n";
        return 2;
    }
    const auto kd5 = std::filesystem::absolute(argv[1]).u16string();
    const char16_t* ini = u"nfeConfig.ini";
    const int32_t normal = 1;

    Mostrar(u"Service:      " + Valor(Texto(StatusDoServico(ini, normal)), u"xMotivo"));

    const auto nota = Texto(ConverterLoteParaXml(kd5.c_str(), ini, 1, nullptr, nullptr, nullptr));
    const auto assinada = Texto(AssinarNota(nota.c_str(), ini, normal));
    const auto resposta = Texto(EnviarNFSincrono(u"1", assinada.c_str(), false, ini, normal));
    const auto cStat = Valor(resposta, u"cStat");
    Mostrar(u"Authority:    " + cStat + u" " + Valor(resposta, u"xMotivo"));
    if (cStat != u"100" && cStat != u"150") return 1;

    // The library has filed the invoice with its protocol. Relative paths lie under the application folder.
    const auto proc = u"XmlDestinatario/" + Valor(resposta, u"chNFe") + u"-nfe.xml";
    const auto pdf = u"XmlDestinatario/" + Valor(resposta, u"chNFe") + u".pdf";
    ExportarDanfe(nullptr, proc.c_str(), nullptr, 1, ini, pdf.c_str());
    Mostrar(u"nfeProc:      " + proc);
    Mostrar(u"DANFE:        " + pdf);
} catch (const std::exception& erro) {
    std::cerr << erro.what() << '\n';
    return 1;
}
