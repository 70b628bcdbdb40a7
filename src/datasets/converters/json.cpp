#include "datasets/converters/json.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "foundation/exceptions.h"
#include "platform/text.h"

namespace kzr {
namespace {

/// Writes KD5 as the parser reads. A tree would not do: it turns 10.50 into a binary number.
class TEscritorKd5 : public nlohmann::json::json_sax_t {
public:
    explicit TEscritorKd5(std::string_view diretorioLogErro) : diretorioLogErro_(diretorioLogErro) {}

    std::string Kd5;

    bool null() override { return true; }
    bool boolean(bool) override { Falhar(Format("\"%s\" não aceita true nem false.", chave_)); }
    bool binary(binary_t&) override { return false; }
    bool number_integer(number_integer_t valor) override { return Atribuir(std::to_string(valor)); }
    bool number_unsigned(number_unsigned_t valor) override { return Atribuir(std::to_string(valor)); }
    // The parser hands the digits over with the decimal separator of the host's locale.
    bool number_float(number_float_t, const string_t& digitos) override {
        return Atribuir(Substituir(digitos, ",", "."));
    }
    bool string(string_t& valor) override { return Atribuir(valor); }

    bool key(string_t& chave) override {
        const auto valido = [](char c) { return EhMaiuscula(Maiuscula(c)) || EhDigito(c) || c == '_'; };
        if (chave.empty() || !std::ranges::all_of(chave, valido))
            Falhar(Format("\"%s\" não é nome de campo nem de grupo.", chave));
        chave_ = chave;
        return true;
    }

    bool start_array(size_t) override {
        if (abertos_.empty()) {
            abertos_.push_back(kNota);
        } else if (abertos_.back().EhLista) {
            Falhar("uma lista só pode conter objetos.");
        } else if (IguaisSemCaixa(chave_, "itens")) {
            abertos_.push_back({"INCLUIRITEM\n", "SALVARITEM\n"});
        } else {
            abertos_.push_back({"INCLUIRPARTE=" + chave_ + "\n", "SALVARPARTE=" + chave_ + "\n"});
        }
        return true;
    }

    bool start_object(size_t) override {
        auto objeto = abertos_.empty() ? kNota : abertos_.back();
        if (!objeto.EhLista) Falhar(Format("\"%s\" deve ser um valor ou uma lista de objetos.", chave_));
        objeto.EhLista = false;
        Kd5 += objeto.Abre;
        abertos_.push_back(std::move(objeto));
        return true;
    }

    bool end_object() override {
        Kd5 += abertos_.back().Fecha;
        return end_array();
    }

    bool end_array() override {
        abertos_.pop_back();
        return true;
    }

    bool parse_error(size_t, const std::string&, const nlohmann::json::exception& erro) override {
        Falhar(erro.what());
    }

private:
    /// An open array or object, with the commands that stand around each object.
    struct TAberto {
        std::string Abre;
        std::string Fecha;
        bool EhLista = true;
    };
    inline static const TAberto kNota{"INCLUIR\n", "SALVAR\n", true};

    [[noreturn]] void Falhar(std::string_view motivo) const {
        throw EkzrNFeDataSetException(Format("JSON inválido: %s", motivo), diretorioLogErro_);
    }

    bool Atribuir(std::string valor) {
        if (abertos_.empty() || abertos_.back().EhLista) Falhar("esperava-se um objeto no lugar de um valor.");
        // Neither a name nor a value may become a command.
        if (!Contem(chave_, "_")) Falhar(Format("\"%s\" não é nome de campo.", chave_));
        std::ranges::replace_if(
            valor, [](char c) { return c == '\r' || c == '\n'; }, ' ');
        Kd5 += Concatenar(chave_, "=", valor, "\n");
        return true;
    }

    std::string_view diretorioLogErro_;
    std::vector<TAberto> abertos_;
    std::string chave_;
};

}  // namespace

std::string ConverterJsonParaKd5(std::string_view json, std::string_view diretorioLogErro) {
    TEscritorKd5 escritor(diretorioLogErro);
    nlohmann::json::sax_parse(json, &escritor);
    return std::move(escritor.Kd5);
}

}  // namespace kzr
