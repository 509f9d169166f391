#include "shell/keychain_vault.h"

#include <qt6keychain/keychain.h>

#include <future>
#include <memory>

#include <QString>

namespace talmo::shell {
namespace {

QString to_qt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

struct JobOutcome {
  QKeychain::Error error = QKeychain::NoError;
  std::string error_text;
  std::string text;
};

// Creates the job on the vault thread, starts it and waits for its outcome. The job deletes
// itself there once finished.
template <typename MakeJob>
JobOutcome run_job(QObject* context, MakeJob make_job) {
  auto done = std::make_shared<std::promise<JobOutcome>>();
  std::future<JobOutcome> outcome = done->get_future();
  QMetaObject::invokeMethod(
      context,
      [make_job, done] {
        QKeychain::Job* job = make_job();
        job->setInsecureFallback(false);
        QObject::connect(job, &QKeychain::Job::finished, [done](QKeychain::Job* finished) {
          JobOutcome result{finished->error(), finished->errorString().toStdString(), {}};
          if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(finished)) {
            result.text = read->textData().toStdString();
          }
          done->set_value(std::move(result));
        });
        job->start();
      },
      Qt::QueuedConnection);
  return outcome.get();
}

}  // namespace

KeychainVault::KeychainVault() : context_(new QObject) {
  context_->moveToThread(&thread_);
  QObject::connect(&thread_, &QThread::finished, context_, &QObject::deleteLater);
  thread_.start();
}

KeychainVault::~KeychainVault() {
  thread_.quit();
  thread_.wait();
}

host::CredentialVault::ReadResult KeychainVault::read(std::string_view service,
                                                      std::string_view account) {
  const JobOutcome outcome = run_job(context_, [service = to_qt(service), key = to_qt(account)] {
    auto* job = new QKeychain::ReadPasswordJob(service);
    job->setKey(key);
    return job;
  });
  if (outcome.error == QKeychain::EntryNotFound) return {};
  if (outcome.error != QKeychain::NoError) {
    return {std::nullopt, host::VaultFailure{outcome.error_text}};
  }
  return {outcome.text, std::nullopt};
}

std::optional<host::VaultFailure> KeychainVault::write(std::string_view service,
                                                       std::string_view account,
                                                       const std::string& secret) {
  const JobOutcome outcome = run_job(context_, [service = to_qt(service), key = to_qt(account),
                                                text = QString::fromStdString(secret)] {
    auto* job = new QKeychain::WritePasswordJob(service);
    job->setKey(key);
    job->setTextData(text);
    return job;
  });
  if (outcome.error != QKeychain::NoError) return host::VaultFailure{outcome.error_text};
  return std::nullopt;
}

std::optional<host::VaultFailure> KeychainVault::remove(std::string_view service,
                                                        std::string_view account) {
  const JobOutcome outcome = run_job(context_, [service = to_qt(service), key = to_qt(account)] {
    auto* job = new QKeychain::DeletePasswordJob(service);
    job->setKey(key);
    return job;
  });
  if (outcome.error == QKeychain::NoError || outcome.error == QKeychain::EntryNotFound) {
    return std::nullopt;
  }
  return host::VaultFailure{outcome.error_text};
}

}  // namespace talmo::shell
