#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

struct User;
class AppDatabase;
class SecretStore;

// The device's one stored signed-in user.
class LoginLocal {
public:
    virtual ~LoginLocal() = default;

    // The first row with its role links loaded, or nothing.
    virtual std::optional<User> getUser() = 0;
    // Removes every row, then stores the record (a new row id); yields the id.
    virtual int64_t saveUser(const User& user) = 0;
    virtual void clearUser() = 0;
    // Drops the stored row's token and keeps the rest (the offline sign-in reads it).
    virtual void forgetToken() = 0;
};

// Over the User box of the opened store. The token is kept protected by the SecretStore (bound
// to this field), never in the clear; a row written in the clear is read as it is.
class LoginLocalImpl : public LoginLocal {
public:
    LoginLocalImpl(std::shared_ptr<AppDatabase> database, std::shared_ptr<SecretStore> secrets);
    ~LoginLocalImpl() override;

    std::optional<User> getUser() override;
    int64_t saveUser(const User& user) override;
    void clearUser() override;
    void forgetToken() override;

    static QString tokenContext();

private:
    std::shared_ptr<AppDatabase> database_;
    std::shared_ptr<SecretStore> secrets_;
};
