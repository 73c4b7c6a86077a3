#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// The persistent store the game's scripts see: integers under text keys.
// An absent key reads 0. Writes are durable when WriteInt returns.
class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;

    virtual int ReadInt(std::string_view key) const = 0;
    virtual void WriteInt(std::string_view key, int value) = 0;
    virtual bool KeyExists(std::string_view key) const = 0;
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
