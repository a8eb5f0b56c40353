#include "content/games.h"

#include "content/documents.h"
#include "form/form1.h"

namespace zorvel {

std::optional<std::string> gamePath(const std::string& programFolder, std::string_view title) {
    if (!isSafeFileTitle(title, ".html")) return std::nullopt;
    return programFolder + "/games/" + std::string(title) + ".html";
}

void myframe110(Form1& f) {
    const int selected = f.TreeView1.selectedIndex();
    const TreeNode* node = f.TreeView1.node(selected);
    // A family node names no game.
    if (node == nullptr || node->parent == 0) return;
    if (node->text == "退出") {
        // The start document comes back; there is no game to open.
        f.WebBrowser1.navigate(f.programFolder() + "/123.htm");
        return;
    }
    const std::optional<std::string> path = gamePath(f.programFolder(), node->text);
    Launcher* launcher = f.launcher();
    // Asking the opener for a file that is not there would put up the system's error dialog.
    if (!path || launcher == nullptr || !launcher->exists(*path)) return;
    launcher->open(*path);
}

void installGames(Form1& form) {
    form.setProcedure("myframe110", myframe110);
}

}  // namespace zorvel
