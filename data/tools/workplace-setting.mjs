// A keyword classifier for whether an example sentence is set at work or in a service
// (office, hiring, meetings, travel, shops and customers, contracts, shipping, finance, buildings).
// It is meant for a share over a whole list, read together with a reviewed sample, not for one sentence.
// Stems match the start of a word ("recruit" finds "recruiter"); words match whole, with a plural or
// verb ending, so that "order" does not find "ordinary" nor "plan" "planet".
const STEMS = [
  'office', 'meeting', 'conference', 'agenda', 'memo', 'email', 'e-mail', 'printer', 'copier', 'photocop',
  'document', 'presentation', 'deadline', 'schedul', 'project', 'client', 'customer', 'passenger', 'patient',
  'tenant', 'shopper', 'diner', 'manager', 'management', 'staff', 'employ', 'colleague', 'coworker', 'co-worker',
  'supervis', 'director', 'executive', 'chairman', 'chairwoman', 'department', 'headquarters', 'personnel',
  'human resources', 'recruit', 'hiring', 'applicant', 'candidate', 'interview', 'résumé', 'salary', 'salaries',
  'payroll', 'promot', 'intern', 'trainee', 'training', 'workshop', 'seminar', 'overtime', 'pension', 'retir',
  'compan', 'business', 'corporat', 'enterprise', 'startup', 'start-up', 'agency', 'agencies', 'organization',
  'organisation', 'merger', 'shareholder', 'investor', 'invest', 'sales', 'purchas', 'invoice', 'receipt',
  'refund', 'discount', 'payment', 'budget', 'expense', 'revenue', 'profit', 'accountant', 'accounting', 'bank',
  'loan', 'audit', 'financ', 'contract', 'agreement', 'negotiat', 'clause', 'lawyer', 'legal', 'regulat',
  'shipment', 'shipping', 'deliver', 'courier', 'parcel', 'warehouse', 'inventor', 'supplier', 'vendor', 'freight',
  'cargo', 'logistic', 'factory', 'factories', 'production', 'manufactur', 'assembly', 'product', 'advertis',
  'campaign', 'marketing', 'survey', 'showroom', 'checkout', 'cashier', 'restaurant', 'café', 'cafe', 'menu',
  'waiter', 'waitress', 'catering', 'hotel', 'reception', 'lobby', 'booking', 'reserv', 'check-in', 'check-out',
  'flight', 'airport', 'airline', 'boarding', 'luggage', 'baggage', 'ticket', 'travel', 'itinerar', 'rental',
  'landlord', 'facilit', 'maintenance', 'repair', 'technician', 'elevator', 'parking', 'premises', 'renovat',
  'construction', 'contractor', 'equipment', 'software', 'laptop', 'computer', 'hotline', 'complain', 'warranty',
  'clinic', 'hospital', 'pharmac', 'appointment', 'post office', 'library', 'museum', 'exhibit', 'trade fair',
  'trade show', 'convention', 'sponsor', 'proposal', 'approv', 'application', 'permit', 'licen', 'inspect',
  'procedure', 'guideline', 'announce', 'newsletter', 'retail', 'wholesale', 'consult', 'engineer', 'assistant',
  'secretar', 'clerk', 'receptionist', 'attendant', 'representative', 'operator', 'specialist', 'profession',
  'quarterly', 'fiscal', 'tax', 'commut', 'warehouse', 'brochure', 'catalog', 'subscri', 'membership', 'venue',
  'exhibition', 'quote', 'estimate', 'supply', 'supplies', 'porter', 'airplane', 'doctor', 'dentist', 'coupon',
  'mechanic', 'plumber', 'electrician', 'designer', 'logo', 'merchandise', 'attendee', 'presenter', 'participant',
  'delegate', 'cover letter', 'fire drill', 'loading dock', 'break room', 'supply room', 'storeroom', 'inquir', 'laborator',
  'cheque', 'voucher', 'questionnaire', 'brochure', 'spreadsheet', 'headset', 'projector', 'cubicle',
];

const WORDS = [
  'stock', 'market', 'shop', 'store', 'sell', 'sold',
  'sale', 'buyer', 'brand', 'launch', 'boss', 'team', 'firm', 'hire', 'job', 'career', 'vacanc', 'wage', 'bonus',
  'shift', 'ceo', 'board', 'branch', 'division', 'partner', 'client', 'report', 'file', 'tour', 'trip',
  'bus', 'train', 'taxi', 'station', 'platform', 'gate', 'journey', 'rent', 'lease', 'building', 'floor',
  'order', 'price', 'cost', 'fee', 'charge', 'pay', 'paid', 'bill', 'account', 'credit', 'debt', 'fund', 'deal',
  'terms', 'policy', 'policies', 'package', 'plant', 'site', 'machine', 'system', 'server', 'network', 'website',
  'online', 'app', 'service', 'support', 'event', 'award', 'ceremony', 'speaker', 'audience', 'guest', 'visitor',
  'plan', 'work', 'sign', 'quality', 'safety', 'manual', 'notice', 'press', 'media', 'expert', 'driver', 'pilot',
  'crew', 'agent', 'desk', 'slide', 'folder', 'delay', 'security', 'lift', 'check in', 'check out',
  'plane', 'mail', 'lab', 'truck', 'van', 'room', 'seat', 'item', 'message', 'sample', 'container', 'model', 'suite',
  'ship', 'goods', 'resort', 'chef', 'bakery', 'terminal', 'port', 'cash', 'commercial', 'insurance',
  'hallway', 'aisle', 'fare', 'meal', 'lunch', 'dinner', 'breakfast', 'waiting room', 'dock', 'position', 'ad', 'ads',
];


const escape = (s) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
const stemPattern = new RegExp(`\\b(${STEMS.map(escape).join('|')})`, 'i');
const wordPattern = new RegExp(`\\b(${WORDS.map(escape).join('|')})(s|es|d|ed|ing|er|ers|ned|ning|ped|ping)?\\b`, 'i');

export function hasWorkplaceSetting(sentence) {
  return stemPattern.test(sentence) || wordPattern.test(sentence);
}
