#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/text.h"
#include "support/sandbox.h"

namespace kzr::testes {

/// A desktop session whose programs (lp, xdg-open, zenity) are scripts, found before the system's while it lives.
class TAreaDeTrabalho {
public:
    /// The program notes its arguments, keeps a copy of the file that the last one names, and runs `comandos`.
    void Instalar(std::string_view programa, std::string_view comandos = {}) const {
        const auto caminho = Concatenar(pasta_.Caminho(), programa);
        SalvarArquivo(Concatenar("#!/bin/sh\nprintf '%s\\n' \"$@\" >\"$0.argumentos\"\n",
                                 "for a; do :; done; [ ! -f \"$a\" ] || /bin/cp \"$a\" \"$0.arquivo\"\n", comandos),
                      caminho, {.duravel = false});
        std::filesystem::permissions(caminho, std::filesystem::perms::owner_all);
    }

    /// Those of the last run, one on each line.
    std::string Argumentos(std::string_view programa) const {
        return LerBytes(Concatenar(pasta_.Caminho(), programa, ".argumentos"));
    }
    /// The path of the copy.
    std::string Recebido(std::string_view programa) const { return Concatenar(pasta_.Caminho(), programa, ".arquivo"); }

private:
    TDiretorioPrivado pasta_;
    TVariavel programas_{"PATH", pasta_.Caminho() + ":" + so::VariavelDeAmbiente("PATH")};
    TVariavel temporarios_{"TMPDIR", pasta_.Caminho()};
    TVariavel tela_{"DISPLAY", ":99"};
};

}  // namespace kzr::testes
