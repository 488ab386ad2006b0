// SPDX-License-Identifier: MIT
// The classes root of the Windows registry, read only: each read opens its key for reading and
// closes it again; no key is ever created. Names and texts are read as UTF-16 and handed on as
// UTF-8, the encoding the interface promises.
#include "file_io/win_text.h"
#include "platform/registry.h"

#include <windows.h>

namespace {

// A key below HKEY_CLASSES_ROOT opened for reading; null when it is absent or refused.
class OpenKey {
public:
    explicit OpenKey(std::string_view path) {
        if (RegOpenKeyExW(HKEY_CLASSES_ROOT, WideText(path).c_str(), 0, KEY_READ, &key_) != ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~OpenKey() {
        if (key_) RegCloseKey(key_);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

RegistryValue::Type TypeOf(DWORD type) {
    switch (type) {
    case REG_SZ:
        return RegistryValue::Type::String;
    case REG_EXPAND_SZ:
        return RegistryValue::Type::ExpandString;
    case REG_MULTI_SZ:
        return RegistryValue::Type::MultiString;
    case REG_DWORD:
        return RegistryValue::Type::Dword;
    case REG_QWORD:
        return RegistryValue::Type::Qword;
    case REG_BINARY:
        return RegistryValue::Type::Binary;
    default:
        return RegistryValue::Type::Other;
    }
}

class WindowsRegistry final : public RegistryKeys {
public:
    std::optional<std::vector<std::string>> SubKeys(std::string_view path) const override {
        const OpenKey key(path);
        if (!key.get()) return std::nullopt;
        DWORD longest = 0;
        if (RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, nullptr, &longest, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            return std::nullopt;
        std::vector<std::string> names;
        std::wstring name(static_cast<size_t>(longest) + 1, L'\0');
        for (DWORD i = 0;; ++i) {
            DWORD length = static_cast<DWORD>(name.size());
            const LONG result =
                RegEnumKeyExW(key.get(), i, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
            if (result == ERROR_NO_MORE_ITEMS) return names;
            // A key renamed or added with a longer name while it is listed counts as unreadable.
            if (result != ERROR_SUCCESS) return std::nullopt;
            names.push_back(Utf8Text({name.data(), length}));
        }
    }

    std::optional<RegistryValue> DefaultValue(std::string_view path) const override {
        const OpenKey key(path);
        if (!key.get()) return std::nullopt;
        RegistryValue value;
        DWORD type = 0;
        DWORD size = 0;
        const LONG probe = RegQueryValueExW(key.get(), nullptr, nullptr, &type, nullptr, &size);
        if (probe == ERROR_FILE_NOT_FOUND) return value; // the key has no default value
        if (probe != ERROR_SUCCESS) return std::nullopt;
        value.type = TypeOf(type);
        if (!value.IsText()) return value;
        // One spare character: a stored string need not end in a zero.
        std::wstring data(size / sizeof(wchar_t) + 1, L'\0');
        DWORD bytes = static_cast<DWORD>(data.size() * sizeof(wchar_t));
        if (RegQueryValueExW(key.get(), nullptr, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                             &bytes) != ERROR_SUCCESS ||
            TypeOf(type) != value.type)
            return std::nullopt;
        size_t length = bytes / sizeof(wchar_t);
        while (length > 0 && data[length - 1] == L'\0')
            --length;
        value.text = Utf8Text({data.data(), length});
        return value;
    }
};

} // namespace

ClassesRoot OpenClassesRoot() {
    ClassesRoot root(std::make_unique<WindowsRegistry>());
    root.source.kind = RegistrySource::Kind::System;
    return root;
}
