#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kzr {

/// The secrets sent to a server, so that what it says back can be quoted without them: a server may quote a request
/// in its refusal, as it came, percent-encoded in a form, or in Base64 inside an SMTP login or a Basic header.
class TSegredos {
public:
    TSegredos(std::initializer_list<std::string_view> segredos);

    void Adicionar(std::string_view segredo);
    /// The text with each of those forms replaced by "***". A secret too short for its Base64 to be told apart from
    /// other text leaves nothing to quote, and the whole text becomes "***".
    std::string Mascarar(std::string_view texto) const;

private:
    std::vector<std::string> formas_;
    bool curtoDemais_ = false;
};

}  // namespace kzr
