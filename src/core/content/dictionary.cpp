#include "content/dictionary.h"

#include <optional>
#include <string>

#include "app/form1.h"

namespace zorvel {

namespace {

// The first `count` characters of a UTF-8 text (all of it when it is shorter).
std::string_view leadingCharacters(std::string_view text, int count) {
    std::size_t end = 0;
    for (int n = 0; n < count && end < text.size(); ++n) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return text.substr(0, end);
}

}  // namespace

std::string_view dictionaryFrom(std::string_view text, std::string_view name) {
    // Only the start of a name counts: the catalogue's names are not always the headings
    // ("22、比" stands for "22、什么叫比"), but their numbers are.
    const std::string_view head = leadingCharacters(name, 3);
    const std::size_t at = head.empty() ? std::string_view::npos : text.find(head);
    return at == std::string_view::npos ? text : text.substr(at);
}

void myframe19(Form1& form) {
    const std::optional<std::string> topic = form.selectedTopic();
    if (!topic) return;
    // "显示全部内容" needs no case of its own: "显示全" occurs nowhere in the text.
    form.Text12[1].setText(std::string(dictionaryFrom(form.Text12[0].text(), *topic)));
    form.Text12[1].showFromTop();
}

void installDictionary(Form1& form) {
    form.setProcedure("myframe19", myframe19);
    form.Text12[0].setText(std::string(dictionaryText()));
}

}  // namespace zorvel
