#include "content/games.h"

#include "app/form1.h"
#include "content/documents.h"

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
    if (launcher == nullptr) return;
    // Asking the opener for a file that is not there would put up the system's error dialog; the
    // window says what is missing instead, as it does for a document.
    if (!path || !launcher->exists(*path)) {
        f.tell(std::string(kGameNotOpenedTitle), gameMissingText(node->text));
        return;
    }
    // Silence would leave a child clicking again and again: the window says what to do.
    auto failed = [&f, title = node->text] {
        f.tell(std::string(kGameNotOpenedTitle), gameNotOpenedText(title));
    };
    if (!launcher->open(*path, failed)) failed();
}

std::string gameNotOpenedText(std::string_view title) {
    return "游戏《" + std::string(title) +
           "》打不开：这台电脑上没有能打开网页游戏的程序，或者那个程序没能启动。\n\n"
           "游戏要用网页浏览器来玩。请大人帮忙安装一个网页浏览器（例如 Firefox 或 "
           "Chromium），或者在系统设置里选好打开网页用的默认浏览器，然后再点一次这个游戏。";
}

std::string gameMissingText(std::string_view title) {
    return "找不到游戏《" + std::string(title) +
           "》。\n\n它应该在程序文件夹的“games”文件夹里。请在左边的目录里换一个游戏看看；"
           "如果每一个都打不开，请重新安装 Zorvel。";
}

void installGames(Form1& form) {
    form.setProcedure("myframe110", myframe110);
}

}  // namespace zorvel
