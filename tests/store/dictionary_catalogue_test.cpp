// Every dictionary title of the content database leads to its own entry of the built-in text.

#include <gtest/gtest.h>

#include <string>

#include "content/dictionary.h"
#include "store/password.h"
#include "store/sqlcipher_store.h"
#include "support/fakes.h"

using namespace zorvel;

TEST(DictionaryCatalogue, EveryTitleOfTab8ShowsItsEntry) {
    test::ScriptedRandom random;
    test::FixedMetrics metrics;
    SqlCipherOpener opener{databasePassword()};
    Form1 form{Ports{random, metrics, opener}, ZORVEL_TEST_DATA_DIR};
    installDictionary(form);
    ASSERT_TRUE(form.load().ok);
    form.TabStrip1.select(8);
    form.tabClick();

    const std::string text(dictionaryText());
    int titles = 0;
    for (int i = 1; i <= form.TreeView1.count(); ++i) {
        const TreeNode& node = *form.TreeView1.node(i);
        if (node.parent == 0) continue;
        SCOPED_TRACE(node.text);
        form.TreeView1.select(i);
        form.treeClick();
        const std::string& shown = form.Text12[1].text();
        if (node.text == "显示全部内容") {
            EXPECT_EQ(shown, text);
            continue;
        }
        ++titles;
        // "22、比" shows the entry headed "22、什么叫比": the number and its mark begin the entry,
        // at the start of a line.
        const std::string number = node.text.substr(0, node.text.find("、") + 3);
        EXPECT_TRUE(shown.starts_with(number));
        EXPECT_TRUE(text.ends_with(shown));
        EXPECT_TRUE(shown.size() == text.size() ||
                    text.substr(text.size() - shown.size() - 2, 2) == "\r\n");
        // The entry shown is the first of its number: the text before it holds no such heading.
        const std::string before = text.substr(0, text.size() - shown.size());
        EXPECT_EQ(before.find("\r\n" + number), std::string::npos);
    }
    EXPECT_EQ(titles, 65);
}
