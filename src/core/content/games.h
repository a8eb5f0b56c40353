#pragma once
// myframe110: the games tab. A title opens its HTML5 game, programfolder/games/<title>.html, with
// the system's default program through the Launcher; "退出" shows the start document again.

#include <optional>
#include <string>
#include <string_view>

namespace zorvel {

class Form1;

// The game file of a title, or nullopt when the title cannot name a file inside the games folder
// (empty, a path separator, "..", a control character or NUL).
std::optional<std::string> gamePath(const std::string& programFolder, std::string_view title);

// What the window says when the system cannot open the game `title`.
std::string gameNotOpenedText(std::string_view title);
// What it says when the game's page is not in the games folder (or the folder is missing).
std::string gameMissingText(std::string_view title);
inline constexpr std::string_view kGameNotOpenedTitle = "游戏打不开";

void myframe110(Form1& form);
void installGames(Form1& form);

}  // namespace zorvel
