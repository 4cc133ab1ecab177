/*
 * Checks how settings are kept, read back after a simulated restart and announced as events, for
 * plain keys and for keys declared as protected. Plain values go to the user-defaults store under
 * their own names, while protected ones stay with the manager until save packs them into one
 * encrypted JSON text in that store. Most tests set values, call save, drop the singletons through
 * relaunch and read again, so only what reached the files can come back. Reads pass a default that
 * differs from the expected value, which makes a lost value show up.
 */
#include "framework/settings/SettingsManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SettingsManagerTestSupport.h"
#include "engine/director/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/UserDefault.h"
#include "framework/settings/OJson.h"

namespace {

using engine::UserDefault;
using engine::Value;
using files_test::LogCapture;
using framework::SettingsManager;

// Adds key declaration and a record of change events to the base fixture's temporary directory and
// singleton handling.
class SettingsManagerTest : public settingstest::SettingsFixture {
protected:
    // The instance after a simulated restart, with `protectedKeys` declared again.
    SettingsManager* relaunch(const std::vector<std::string>& protectedKeys) {
        // Destroys the old instance, so a pointer obtained earlier is dangling from here on;
        // callers have to use the returned one.
        restart();
        SettingsManager* settings = SettingsManager::getInstance();
        // Keys are declared before the caller reads anything, because a read of an undeclared key
        // looks in the plain store instead.
        for (const std::string& key : protectedKeys) {
            settings->addProtectedProperty(key);
        }
        return settings;
    }

    // Records the name of every custom event in `events`, and what `probe` says at that time.
    void listenFor(const std::string& name, std::function<std::string()> probe) {
        // The listener keeps its own copy of the probe, since it runs long after this call has
        // returned. A restart resets the director and takes the listener away, so tests register
        // again after relaunch.
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            name, [this, probe](engine::EventCustom* event) {
                events.push_back(event->getEventName() + "=" + probe());
                // Change events carry no payload, unlike the server update event, whose user data
                // is a map.
                EXPECT_EQ(event->getUserData(), nullptr);
            });
    }

    // Entries look like "spc_k=7". A restart leaves the list alone, so a test that loops has to
    // clear it.
    std::vector<std::string> events;
};

TEST_F(SettingsManagerTest, PlainSettingsReachTheStoreAndSurviveARestart) {
    SettingsManager* settings = SettingsManager::getInstance();
    settings->setBool("sound", true);
    settings->setInt("level", -7);
    settings->setFloat("volume", 0.25f);
    settings->setString("name", "Ann");
    // The value is already readable in the store before save: plain setters write through at once.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("level", 0), -7);
    // A restart drops the store without flushing it, so save has to come first.
    settings->save();

    settings = relaunch({});
    EXPECT_TRUE(settings->getBool("sound", false));
    EXPECT_EQ(settings->getInt("level", 0), -7);
    EXPECT_FLOAT_EQ(settings->getFloat("volume", 1.0f), 0.25f);
    EXPECT_EQ(settings->getString("name", ""), "Ann");
    EXPECT_EQ(settings->getInt("absent", 42), 42);
}

TEST_F(SettingsManagerTest, ProtectedValuesSurviveARestartEncryptedUnderOneKey) {
    SettingsManager* settings = relaunch({"coins", "vip", "ratio", "nick"});
    settings->setInt("coins", 1234567);
    settings->setBool("vip", true);
    settings->setFloat("ratio", 1.5f);
    settings->setString("nick", "candy-fan");
    // Protected values stay out of the store until save, and then only as one text.
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey("protected", ""), "");
    // Encrypts the four values together and stores the result under "protected".
    settings->save();

    // Reads the raw file rather than the store object, to see what really lies on disk: neither
    // key names nor values may appear in clear.
    const std::string stored = files_test::readFile(dir / "data/UserDefault.xml");
    EXPECT_EQ(stored.find("coins"), std::string::npos);
    EXPECT_EQ(stored.find("candy-fan"), std::string::npos);
    EXPECT_EQ(stored.find("1234567"), std::string::npos);

    settings = relaunch({"coins", "vip", "ratio", "nick"});
    EXPECT_EQ(settings->getInt("coins", 0), 1234567);
    EXPECT_TRUE(settings->getBool("vip", false));
    EXPECT_FLOAT_EQ(settings->getFloat("ratio", 0.0f), 1.5f);
    EXPECT_EQ(settings->getString("nick", ""), "candy-fan");
    // The value was true, so false here means that no plain copy exists under the key's own name.
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("vip", false));

    // Undoes the storage format by hand: decrypting gives a JSON object that maps each key name to
    // its value.
    const Value decrypted = framework::OJson::parseString(
        settings->getDecryptedString(UserDefault::getInstance()->getStringForKey("protected", "")));
    // Stops the test on another type, because the lines below read the value as a map.
    ASSERT_EQ(decrypted.getType(), Value::Type::MAP);
    EXPECT_EQ(decrypted.asValueMap().at("coins").asInt(), 1234567);
    EXPECT_EQ(decrypted.asValueMap().at("nick").asString(), "candy-fan");
}

// Without save a protected value lives only in the manager and goes with it.
TEST_F(SettingsManagerTest, ProtectedValuesAreLostWhenNotSaved) {
    SettingsManager* settings = relaunch({"coins"});
    settings->setInt("coins", 5);
    settings = relaunch({"coins"});
    EXPECT_EQ(settings->getInt("coins", -1), -1);
}

// Both places can hold the same key at once: the store keeps 10 while the protected side holds 20,
// and the current declaration decides which one a read sees.
TEST_F(SettingsManagerTest, APlainValueIsNotVisibleOnceItsKeyIsProtected) {
    SettingsManager* settings = SettingsManager::getInstance();
    settings->setInt("coins", 10);
    settings->addProtectedProperty("coins");
    EXPECT_EQ(settings->getInt("coins", -1), -1);
    settings->setInt("coins", 20);
    EXPECT_EQ(settings->getInt("coins", -1), 20);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("coins", 0), 10);

    // Leaving the protected keys makes the store's value visible again.
    settings->removeProtectedProperty("coins");
    EXPECT_EQ(settings->getInt("coins", -1), 10);
}

TEST_F(SettingsManagerTest, ProtectedKeysKeepDuplicatesAndRemoveOneAtATime) {
    SettingsManager* settings = SettingsManager::getInstance();
    settings->addProtectedProperty("a");
    settings->addProtectedProperty("b");
    settings->addProtectedProperty("a");
    EXPECT_EQ(settings->getProtectedKeys(), (std::vector<std::string>{"a", "b", "a"}));
    // The first match goes: {"a", "b", "a"} becomes {"b", "a"}, not {"a", "b"}. The key stays
    // protected while a copy is left.
    settings->removeProtectedProperty("a");
    EXPECT_EQ(settings->getProtectedKeys(), (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(settings->isProtectedProperty("a"));
    settings->removeProtectedProperty("a");
    // Removing a key that was never declared changes nothing.
    settings->removeProtectedProperty("missing");
    EXPECT_FALSE(settings->isProtectedProperty("a"));
    EXPECT_EQ(settings->getProtectedKeys(), std::vector<std::string>{"b"});
}

TEST_F(SettingsManagerTest, ProtectedValuesConvertBetweenKinds) {
    SettingsManager* settings = relaunch({"n"});
    // Stored as text, yet the typed getters convert it: "42" reads as the number 42 and as true.
    settings->setString("n", "42");
    EXPECT_EQ(settings->getInt("n", 0), 42);
    EXPECT_TRUE(settings->getBool("n", false));
    settings->setProtectedValue("n", Value(2.5));
    EXPECT_FLOAT_EQ(settings->getFloat("n", 0.0f), 2.5f);
    EXPECT_EQ(settings->getProtectedValue("absent", Value("dflt")).asString(), "dflt");
}

TEST_F(SettingsManagerTest, SavingWithoutProtectedKeysStoresAnEncryptedEmptyObject) {
    SettingsManager* settings = SettingsManager::getInstance();
    // The probe reads the store while the event is being delivered, which shows whether the text
    // was written before the announcement.
    listenFor("spc_protected",
              [] { return UserDefault::getInstance()->getStringForKey("protected", ""); });
    settings->save();
    // "{}" under the build's key, already stored when the event arrives.
    EXPECT_EQ(events, std::vector<std::string>{"spc_protected=MqxQylGCfzhku1pkzAe4gw=="});
    // Save also flushed the store, so the same text is in the file.
    EXPECT_NE(files_test::readFile(dir / "data/UserDefault.xml").find("MqxQylGCfzhku1pkzAe4gw=="),
              std::string::npos);
}

// Each stored "protected" text that must not load, and the log line it gives.
struct CorruptCase {
    // Only labels failed expectations.
    const char* name;
    // Gets the live manager so that a case can encrypt its own bad content with the same key.
    std::function<std::string(SettingsManager*)> stored;
    // A part of the expected log line, not the whole of it.
    const char* logged;
};

TEST_F(SettingsManagerTest, CorruptProtectedTextLoadsNoProtectedValues) {
    // Two stages can reject the text. The first two cases and the last fail to decrypt; "coins=5"
    // and "[5]" decrypt well but are not JSON objects.
    const CorruptCase cases[] = {
        {"NotBase64", [](SettingsManager*) { return std::string("%%%%"); }, "do not decrypt"},
        {"PartialBlock", [](SettingsManager*) { return std::string("QUJD"); }, "do not decrypt"},
        {"NotJson", [](SettingsManager* s) { return s->getEncryptedString("coins=5"); },
         "not a JSON object"},
        {"JsonArray", [](SettingsManager* s) { return s->getEncryptedString("[5]"); },
         "not a JSON object"},
        {"Truncated",
         [](SettingsManager* s) {
             const std::string good = s->getEncryptedString(R"({"coins":5,"more":"xxxxxxxxxx"})");
             // 24 is a multiple of four, so what remains is still whole base64 groups and only the
             // encrypted data is cut short.
             return good.substr(0, good.size() - 24);
         },
         "do not decrypt"},
    };
    for (const CorruptCase& c : cases) {
        SettingsManager* settings = relaunch({"coins"});
        settings->setInt("coins", 5);
        settings->save();
        // Replaces the good text after save, since another save would write a good one over it.
        UserDefault::getInstance()->setStringForKey("protected", c.stored(settings));
        // Needed because relaunch discards the store without flushing.
        UserDefault::getInstance()->flush();

        // Drops earlier lines, so that a message from a previous case cannot satisfy the check.
        LogCapture::lines().clear();
        settings = relaunch({"coins"});
        EXPECT_EQ(settings->getInt("coins", -1), -1) << c.name;
        EXPECT_TRUE(LogCapture::contains(c.logged)) << c.name;
        // Plain settings are unaffected, and the next save stores a readable text again.
        settings->setInt("coins", 9);
        settings->save();
        settings = relaunch({"coins"});
        EXPECT_EQ(settings->getInt("coins", -1), 9) << c.name;
    }
}

// --- Change events ----------------------------------------------------------------------------

struct ChangeCase {
    const char* name;
    bool isProtected;
    std::function<void(SettingsManager*)> set;
    // Its default is what it returns while "k" is unset, and so equals the "before" text.
    std::function<std::string(SettingsManager*)> get;
    std::string before;
    std::string after;
};

TEST_F(SettingsManagerTest, EverySetterAnnouncesOneChangeAfterStoringTheValue) {
    // Values are compared as text: std::to_string gives "1" for true and six decimals for a float,
    // so 0.5f becomes "0.500000".
    const ChangeCase cases[] = {
        {"Bool", false, [](SettingsManager* s) { s->setBool("k", true); },
         [](SettingsManager* s) { return std::to_string(s->getBool("k", false)); }, "0", "1"},
        {"Int", false, [](SettingsManager* s) { s->setInt("k", 7); },
         [](SettingsManager* s) { return std::to_string(s->getInt("k", 3)); }, "3", "7"},
        {"Float", false, [](SettingsManager* s) { s->setFloat("k", 0.5f); },
         [](SettingsManager* s) { return std::to_string(s->getFloat("k", 2.0f)); }, "2.000000",
         "0.500000"},
        {"String", false, [](SettingsManager* s) { s->setString("k", "new"); },
         [](SettingsManager* s) { return s->getString("k", "old"); }, "old", "new"},
        {"ProtectedBool", true, [](SettingsManager* s) { s->setBool("k", true); },
         [](SettingsManager* s) { return std::to_string(s->getBool("k", false)); }, "0", "1"},
        {"ProtectedInt", true, [](SettingsManager* s) { s->setInt("k", 7); },
         [](SettingsManager* s) { return std::to_string(s->getInt("k", 3)); }, "3", "7"},
        {"ProtectedFloat", true, [](SettingsManager* s) { s->setFloat("k", 0.5f); },
         [](SettingsManager* s) { return std::to_string(s->getFloat("k", 2.0f)); }, "2.000000",
         "0.500000"},
        {"ProtectedString", true, [](SettingsManager* s) { s->setString("k", "new"); },
         [](SettingsManager* s) { return s->getString("k", "old"); }, "old", "new"},
    };
    for (const ChangeCase& c : cases) {
        // Nothing is saved in this test, so the relaunch also forgets the "k" set by the previous
        // case.
        SettingsManager* settings =
            relaunch(c.isProtected ? std::vector<std::string>{"k"} : std::vector<std::string>{});
        events.clear();
        listenFor("spc_k", [&c, settings] { return c.get(settings); });
        // Would add a second entry if a change to "k" were announced under another key's name.
        listenFor("spc_other", [] { return std::string("wrong key"); });
        const std::string before = c.get(settings);
        c.set(settings);
        EXPECT_EQ(before, c.before) << c.name;
        // Exactly one entry proves a single event, and the new value in it proves that storing
        // came first.
        EXPECT_EQ(events, std::vector<std::string>{"spc_k=" + c.after}) << c.name;
    }
}

}  // namespace
