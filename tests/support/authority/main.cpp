/*
 * Runs the simulated tax authority as a process: it installs it into the given folder, announces
 * its address and sleeps until a signal ends it.
 */
#include <csignal>
#include <filesystem>
#include <iostream>

#include "support/authority/authority.h"

int main(int argc, char** argv) try {
    // A first argument that begins with a dash, such as --help, brings up the usage text too.
    if (argc < 2 || argc > 3 || argv[1][0] == '-') {
        std::cerr << "Usage: local_authority FOLDER [SCHEMAS]\n"
                     "Serves a tax authority on a loopback port until it is interrupted or terminated.\n"
                     "  FOLDER   an application folder. Its nfeConfig.ini, server lists, certificado.pfx and\n"
                     "           icp-brasil.pem are replaced; a line on the standard output says when they are ready.\n"
                     "  SCHEMAS  the folder of the official schema packages, to validate against and to install\n";
        return 2;
    }
    sigset_t sinais;
    sigemptyset(&sinais);
    for (const int sinal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&sinais, sinal);
    // Blocked before the authority exists, so that threads it starts inherit the mask. A signal
    // that comes during the installation stays pending until `sigwait` takes it.
    sigprocmask(SIG_BLOCK, &sinais, nullptr);

    const auto pasta = std::filesystem::absolute(argv[1]).string();
    const auto esquemas = argc == 3 ? std::filesystem::canonical(argv[2]).string() : "";
    kzr::testes::TAutoridade autoridade({.Esquemas = esquemas, .GuardarPedidos = false});
    autoridade.Instalar(pasta);
    // The flush lets a program reading through a pipe see the line at once.
    std::cout << "ready " << autoridade.Endereco("NfeStatusServico4") << std::endl;

    int recebido = 0;
    // Yields 0 on success, which becomes the exit status, and returning destroys the authority in
    // order.
    return sigwait(&sinais, &recebido);
} catch (const std::exception& erro) {
    std::cerr << "local_authority: " << erro.what() << '\n';
    return 1;
}
