#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// The persistent store the game's scripts see: integers under text keys.
// An absent key reads 0. Outside a write group a write is durable when WriteInt returns.
//
// A write group holds the writes of one game event (a button's operation, one frame's scripts): a win
// pays points and unlocks a level, a purchase takes points and unlocks a truck, and a kill between the
// two must not keep one without the other. Reads inside the group see its writes at once; the writes
// reach the disk together when the outermost group ends, or not at all. Groups nest.
class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;

    virtual int ReadInt(std::string_view key) const = 0;
    virtual void WriteInt(std::string_view key, int value) = 0;
    virtual bool KeyExists(std::string_view key) const = 0;

    // A store that writes nothing to a disk has nothing to hold back.
    virtual void beginWriteGroup() {}
    virtual void endWriteGroup() {}
};

// One game event's writes, as a scope.
class StoreWriteGroup {
  public:
    explicit StoreWriteGroup(KeyValueStore& store) : store_(store) { store_.beginWriteGroup(); }
    ~StoreWriteGroup() { store_.endWriteGroup(); }
    StoreWriteGroup(const StoreWriteGroup&) = delete;
    StoreWriteGroup& operator=(const StoreWriteGroup&) = delete;

  private:
    KeyValueStore& store_;
};

// A store that lives only as long as the process: unit tests and throwaway runs.
class MemoryStore final : public KeyValueStore {
  public:
    int ReadInt(std::string_view key) const override {
        auto it = values_.find(std::string(key));
        return it == values_.end() ? 0 : it->second;
    }
    void WriteInt(std::string_view key, int value) override { values_[std::string(key)] = value; }
    bool KeyExists(std::string_view key) const override { return values_.count(std::string(key)) != 0; }

  private:
    std::unordered_map<std::string, int> values_;
};

}  // namespace engine
